/*
 * Runs a definition download by feature reports, from finding the keypad to telling the user the
 * result. DownloadStandard detects the kind, settles the key count and hands over to
 * SendDefinitionByFeature, which sends the globals, the keys in order and the end byte, and gives
 * up at the first byte that is refused. The search must come before the send, and CloseEnumeration
 * after it, because the stream goes out through the link the search left open. After a failed
 * send, TellIfKeypadLeft decides whether the user hears of a disconnection or of a general
 * failure.
 */
#include "downloader/protocol/DefinitionDownload.h"

#include "downloader/protocol/DefinitionStream.h"

#include <string>

namespace keyloom::protocol {

namespace {

constexpr KindSet k24KeyKeypads{DeviceKind::Keypad91xV5, DeviceKind::Rk24, DeviceKind::Rk24Mouse};

// Sends in order and stops at the first refused byte, so after false the keypad may hold part of
// the record.
bool SendAll(link::KeypadLink& link, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) {
        if (!link.SendFeatureByte(b)) return false;
    }
    return true;
}

// One pause and a chance for the window after each step of the progress bar.
void Step(Session& session, int milliseconds) {
    session.ui.StepProgress();
    session.ui.Repaint();
    session.Wait(milliseconds);
    session.ui.ProcessEvents();
}

} // namespace

bool SendDefinitionByFeature(Session& session, definition::DownloadImage& image, link::DeviceKind kind,
                             int n) {
    session.ui.AppendProgress("\r\n...Download start");
    session.ui.Repaint();
    const auto globals = GlobalsForDevice(image, kind);
    // A kind that takes no definition this way ends here, before any byte has gone out.
    if (!globals) return false;

    session.ui.AppendProgress("\r\n...Downloading globals.");
    if (!SendAll(session.link, *globals)) return false;
    Step(session, 100);

    session.ui.AppendProgress("\r\n...Downloading keys.");
    // The keys are indexed directly, so n must not exceed the number of keys in the image.
    for (int j = 0; j < n; ++j) {
        const KeyParts key = SplitKey(image.keys[j]);
        if (!SendAll(session.link, key.head) || !SendAll(session.link, key.level1) ||
            !SendAll(session.link, key.level2)) {
            return false;
        }
        // Keys 0, 2, 4 and so on are followed by 100 ms, the odd ones by 10 ms: 24 keys wait 12 *
        // 100 + 12 * 10 = 1320 ms in all, besides the sending itself.
        Step(session, j % 2 == 1 ? 10 : 100);
    }
    // Without the end byte the keypad keeps its old definition: that is no success.
    return Parting(session.context).SendFeatureByte(definition::kEndByte);
}

bool TellIfKeypadLeft(Session& session, LostDuring during) {
    // False means nothing was shown or marked, so the caller still has to report the failure.
    if (!KeypadLeft(session.link)) return false;
    const std::string text =
        during == LostDuring::Definition
            ? "The keypad was disconnected during the download.\r\nPlug it in again and download the "
              "definition again: the keypad did not get all of it."
            : "The keypad was disconnected during the firmware upgrade.\r\nPlug it in again and download "
              "the firmware again: until it has all of it, the keypad starts in its bootloader.";
    session.ui.AppendProgress("\r\nDownload FAILED: the keypad was disconnected.\r\n");
    session.ui.Repaint();
    session.ui.ShowMessage(text, "Keypad Disconnected", platform::BoxIcon::Warning);
    session.window.MarkFailed(text, true);
    return true;
}

bool DownloadStandard(Session& session, definition::DownloadImage& image, int keyCount,
                      const std::vector<definition::LevelProblem>& problems) {
    ProcedureUi& ui = session.ui;
    int n = keyCount;
    const DeviceKind kind = session.window.DetectDevice(true);
    ui.Repaint();
    if (kind == DeviceKind::None) {
        session.link.CloseEnumeration();
        ui.AppendProgress("\r\nDownload FAILED! Keypad not detected. Wrong mode or not attached.");
        session.window.MarkFailed("Download FAILED! Keypad not detected. Wrong mode or not attached.");
        ui.ShowMessage("Download failed! Keypad not attached or not in normal operating mode.",
                       "Download Note", platform::BoxIcon::Warning);
        return false;
    }
    // Cut before the texts and the progress range below, which use n: a file of 30 keys is
    // announced and sent as 24.
    if (k24KeyKeypads.Has(kind) && n > 24) {
        ui.AppendProgress("\r\nIMPORTANT: Downloading only first 24 keys of file!");
        n = 24;
    }
    ui.AppendProgress("\r\nDownloading " + std::to_string(n) + " keys.");
    if (const std::string lines = DescribeProblems(problems, n); !lines.empty()) ui.AppendProgress(lines);
    // One step for the globals and one for each key, so 24 keys give 25; the end byte makes no
    // step.
    ui.SetProgressMaximum(n + 1);
    ui.SetProgressPosition(0);
    ui.Repaint();
    ui.SetBusyCursor(true);
    const bool sent = SendDefinitionByFeature(session, image, kind, n);
    session.link.CloseEnumeration();
    ui.SetBusyCursor(false);

    // The disconnection check runs only after a failed send. When it has told the user, neither
    // branch runs, which is why the second one tests sent again.
    if (!sent && !TellIfKeypadLeft(session, LostDuring::Definition)) {
        ui.AppendProgress("\r\nDownload FAILED.\r\n");
        session.window.MarkFailed("Download FAILED: the keypad did not take every byte.");
        ui.Repaint();
        session.Wait(2000);
        ui.ShowDownloadFailedDialog();
    } else if (sent) {
        ui.SetProgressMaximum(10);
        ui.SetProgressPosition(10);
        ui.Repaint();
        session.window.MarkDownloadSucceeded();
        ui.AppendProgress("\r\nSUCCESS! Download Complete.\r\n");
        session.Wait(1000);
    }
    ui.SetProgressPosition(0);
    return sent;
}

} // namespace keyloom::protocol
