/*
 * Downloads a key definition to a keypad over a 'T' stream. DownloadPrgTMode handles the progress
 * bar, the busy cursor and the closing messages, and leaves the exchange to SendDefinitionByTMode.
 * That one works in a fixed order: open, ping, globals, the keys, then two end bytes. Once the
 * stream is open, a failure leaves through Fail, which reports it and closes the stream; the
 * success path closes it itself.
 */
#include "downloader/protocol/PrgDownload.h"

#include "downloader/protocol/DefinitionStream.h"
#include "downloader/protocol/KeypadCommands.h"

#include <array>
#include <string>

namespace keyloom::protocol {

namespace {

constexpr std::uint8_t kPrefix = 0xE2;

// Sends every byte in its own call, each followed by extraPause more milliseconds when it is not 0.
class TModeSender {
public:
    TModeSender(Session& session, int extraPause) : session_(session), extraPause_(extraPause) {}

    // Stops at the first byte the link refuses; the bytes before it stay sent. True means that the
    // link took the bytes, not that the device has them, so the end of a download still waits with
    // AwaitOutputWritten.
    bool Send(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) {
            if (!session_.link.SendBytes(std::span<const std::uint8_t>(&b, 1))) return false;
            if (extraPause_ > 0) session_.Wait(extraPause_);
        }
        return true;
    }
    bool Send(std::uint8_t b) { return Send(std::span<const std::uint8_t>(&b, 1)); }
    void set_extraPause(int pause) { extraPause_ = pause; }

private:
    Session& session_;
    int extraPause_;
};

// Writes the failure text and closes the stream.
bool Fail(Session& session, const char* text) {
    session.ui.AppendProgress(text);
    // Every text must start with "\r\n": the two characters are cut off unseen, and substr throws
    // on a text shorter than that.
    session.window.MarkFailed(std::string(text).substr(2)); // without its line break
    session.link.CloseStream();
    return false;
}

// Failure texts of one key level; entry 0 is for level 1, entry 1 for level 2. The empty text
// serves a level that has only its length byte.
struct LevelTexts {
    const char* length;
    const char* data;
    const char* empty;
};
constexpr LevelTexts kLevelTexts[2] = {
    {"\r\n...FAILED downloading key level 1 length.", "\r\n...FAILED downloading key level 1 data.",
     "\r\n...FAILED downloading key level 1."},
    {"\r\n...FAILED downloading key level 2 length.", "\r\n...FAILED downloading key level 2 data.",
     "\r\n...FAILED downloading key level 2."},
};

// The length byte, then the bytes it counts; the failure text names the part that failed.
const char* SendLevel(TModeSender& sender, std::span<const std::uint8_t> level, const LevelTexts& texts) {
    // Returns null on success, otherwise the text to show. The level must hold at least its length
    // byte. With 4 bytes, level[0] goes first and the other 3 follow; with 1 byte there is no data
    // part to send.
    if (level.size() == 1) return sender.Send(level[0]) ? nullptr : texts.empty;
    if (!sender.Send(level[0])) return texts.length;
    return sender.Send(level.subspan(1)) ? nullptr : texts.data;
}

// The keypad's own number of keys, when it tells one.
int KeypadKeyCount(Session& session, int n) {
    // Reads the reply that PingKeypad stored, so a ping must come first. Up to 17 the keypad is
    // not asked and n stands.
    if (session.info.pingReply <= 17) return n;
    session.link.SendText("\x40\x1D");
    session.Wait(100);
    if (!AnswerArrived(session.link, 1, std::chrono::milliseconds(100)) || session.link.BytesAvailable() != 1)
        return n;
    // Only a lower number changes n: with n = 48, an answer of 24 gives 24, while 60 leaves 48. No
    // answer, or more than one byte, also leaves n as it was.
    const int m = session.link.TakeByte();
    if (m >= n) return n;
    session.ui.AppendProgress("\r\n...Truncating number of keys to match device.");
    return m;
}

// Runs once after the globals and once after each key, and gives the window a chance to redraw and
// handle its events during the long send.
void Step(Session& session) {
    session.ui.StepProgress();
    session.ui.Repaint();
    session.Wait(10);
    session.ui.ProcessEvents();
}

} // namespace

bool SendDefinitionByTMode(Session& session, definition::DownloadImage& image, link::DeviceKind kind, int n) {
    ProcedureUi& ui = session.ui;
    ui.AppendProgress("\r\n...Download start");
    ui.Repaint();
    // Nothing is open yet here or in the next check, so both return without Fail, which would
    // close the stream.
    if (kind != DeviceKind::PrgTMode) return false;
    if (!session.link.OpenStream(link::StreamMode::T)) {
        ui.AppendProgress("\r\n...FAILED! Cannot open keypad.");
        session.window.MarkFailed("...FAILED! Cannot open keypad.");
        return false;
    }
    if (!PingKeypad(session.context)) return Fail(session, "\r\n...FAILED communication.");
    // Changes the caller's image, and must come before the globals are sent.
    image.globals.bytes[2] = 0x0C;
    n = KeypadKeyCount(session, n);

    ui.AppendProgress("\r\n...Downloading globals.");
    TModeSender sender(session, 0);
    if (!sender.Send(kPrefix)) return Fail(session, "\r\n...FAILED downloading globals.");
    // The prefix went out without an extra pause; each byte of the globals is now followed by 10
    // ms.
    sender.set_extraPause(10);
    if (!sender.Send(image.globals.bytes)) return Fail(session, "\r\n...FAILED downloading globals.");
    Step(session);

    // The pause below goes by n as the keypad may have cut it: a 48-key definition cut to 24 gets
    // the 10 ms too.
    ui.AppendProgress("\r\n...Downloading keys.");
    // A 24-key keypad needs more time per byte.
    sender.set_extraPause(n == 24 ? 10 : 0);
    for (int j = 0; j < n; ++j) {
        ui.AppendProgress("\r\n...Downloading key #" + std::to_string(j + 1) + ".");
        if (!PingKeypad(session.context)) return Fail(session, "\r\n...FAILED communication (ping).");
        const KeyParts key = SplitKey(image.keys[j]);
        // The parts of a key go in a fixed order: prefix, head, level 1, level 2. The first
        // refusal ends the whole download.
        if (!sender.Send(kPrefix) || !sender.Send(key.head)) {
            return Fail(session, "\r\n...FAILED downloading key atributes.");
        }
        if (const char* failed = SendLevel(sender, key.level1, kLevelTexts[0])) return Fail(session, failed);
        if (const char* failed = SendLevel(sender, key.level2, kLevelTexts[1])) return Fail(session, failed);
        Step(session);
    }
    // The last key counts only when all of it went out and the keypad still answers after it.
    if (!AwaitOutputWritten(session.context) || !PingKeypad(session.context))
        return Fail(session, "\r\n...FAILED communication (ping).");
    // The end goes in one batch, so in one report: the keypad takes all of it or none.
    Parting parting(session.context);
    // Sent directly through the link, because the sender would put each byte in a call of its own.
    const std::array<std::uint8_t, 2> end{kPrefix, definition::kEndByte};
    if (!session.link.SendBytes(end) || !parting.AwaitWritten())
        return Fail(session, "\r\n...FAILED reboot.");
    session.link.CloseStream();
    // When the keypad cut n, fewer steps were made than the maximum allows for, so the bar is
    // filled here.
    ui.FillProgress();
    session.Wait(100);
    ui.ProcessEvents();
    return true;
}

bool DownloadPrgTMode(Session& session, definition::DownloadImage& image, int keyCount,
                      const std::vector<definition::LevelProblem>& problems) {
    ProcedureUi& ui = session.ui;
    ui.AppendProgress("\r\nDownloading " + std::to_string(keyCount) + " keys via PRG/TMode.");
    if (const std::string lines = DescribeProblems(problems, keyCount); !lines.empty())
        ui.AppendProgress(lines);
    // One step for the globals and one for each key: 24 keys make 25.
    ui.SetProgressMaximum(keyCount + 1);
    ui.SetProgressPosition(0);
    ui.Repaint();
    ui.SetBusyCursor(true);
    const bool sent = SendDefinitionByTMode(session, image, DeviceKind::PrgTMode, keyCount);
    ui.SetBusyCursor(false);
    if (!sent) {
        // A keypad that has left gets its own message; the general failure line is only for one
        // still attached.
        if (!TellIfKeypadLeft(session, LostDuring::Definition)) ui.AppendProgress("\r\nDownload FAILED.\r\n");
        ui.SetProgressPosition(0);
        ui.Repaint();
        return false;
    }
    // 10 of 10 shows a full bar whatever the key count was; it returns to 0 after the message.
    ui.SetProgressMaximum(10);
    ui.SetProgressPosition(10);
    ui.Repaint();
    session.window.MarkDownloadSucceeded();
    ui.AppendProgress("\r\nSUCCESS! Download Complete.");
    ui.AppendProgress("\r\nTo return to normal operation, restore the REAR PANEL SWITCH.\r\n");
    ui.Repaint();
    ui.ShowMessage("To return to normal operation, restore the REAR PANEL SWITCH.",
                   "SUCCESS! Download Complete.", platform::BoxIcon::None);
    session.Wait(100);
    ui.SetProgressPosition(0);
    ui.SetKeypadText("");
    ui.Repaint();
    return true;
}

} // namespace keyloom::protocol
