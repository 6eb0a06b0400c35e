/*
 * Finds the attached device, writes what it is into the Keypad box and, when a keypad could not be
 * opened, adds advice on gaining access. DetectDevice drives this: one search fixes the kind, a
 * table gives the box line, and for bootloaders and PRG/TMode devices Identify searches again,
 * reads a report, appends the model and starts the version queries. The box is built by appending,
 * so first line, model, versions and refusal must come in that order. DescribeDevices runs the
 * same path against a log and returns the box as lines.
 */
#include "downloader/protocol/Detection.h"

#include <algorithm>
#include <array>
#include <span>

namespace keyloom::protocol {

using link::DeviceKind;

namespace {

struct BoxLine {
    DeviceKind kind;
    std::string_view text;
};

// Lines of the kinds that Identify handles end without a period, because the model text or a bare
// "." is appended later: the 913 line ends in "v6" and becomes "v6.00." when its tag matches. A
// kind without a row gets kNoKeypadText.
constexpr std::array<BoxLine, 14> kBoxLines{{
    {DeviceKind::Keypad91xV4, "KEYPAD found: Korvell 913 v4.1 to v5.0."},
    {DeviceKind::Keypad91xV5, "KEYPAD found: Korvell 913 v5.1 to v6.0."},
    {DeviceKind::Bootloader913, "BOOTLOADER found: Korvell 913 v6"},
    {DeviceKind::Bootloader, "BOOTLOADER found: Korvell RKxx/LTxxx"},
    {DeviceKind::Rk24, "KEYPAD found: Korvell Quorix RK24."},
    {DeviceKind::Rk48, "KEYPAD found: Korvell Quorix RK48."},
    {DeviceKind::RksBootloader, "BOOTLOADER found: Korvell Quorix RKSxx"},
    {DeviceKind::Lt500, "KEYBOARD found: Korvell LT500"},
    {DeviceKind::PrgTMode, "DEVICE found: Korvell RKxx/LTxxx (PRG/TMode)"},
    {DeviceKind::Rk24Mouse, "DEVICE found: Korvell RK24 (KBMouse)"},
    {DeviceKind::Rk48Mouse, "DEVICE found: Korvell RK48 (KBMouse)"},
    {DeviceKind::Lt500Mouse, "DEVICE found: Korvell LT500 (KBMouse)"},
    {DeviceKind::Minidex940, "DEVICE found: Korvell Minidex 940"},
    {DeviceKind::Conflict, kConflictText},
}};

// Characters at a place of an identification report, and what the Keypad box says for them.
struct ModelTag {
    // Counted from the start of the report. Byte 1 is the protocol level, so the tags begin at 2
    // or later.
    std::size_t offset;
    std::string_view chars;
    std::string_view text;
    // A match also changes the kind Identify returns, since the search reports this device as an
    // ordinary bootloader.
    bool minidex940 = false;
};

constexpr std::array<ModelTag, 6> kBootloaderTags{{
    {4, "24v", " (Model RK24)."},
    {4, "48v", " (Model RK48)."},
    {4, "24s", " (Model RKS24)."},
    {4, "48s", " (Model RKS48)."},
    {2, "T500", " (Model LT500)."},
    {3, "940", " (Model 940).", true},
}};

constexpr std::array<ModelTag, 3> kPrgTags{{
    {2, "RK24", " (Model RK24)."},
    {2, "RK48", " (Model RK48)."},
    {2, "T500", " (Model LT500)."},
}};

// The 91x bootloader of version 6.00 carries the last two digits of its model number 913.
constexpr std::array<ModelTag, 1> k913Tags{{{7, "13", ".00."}}};

// The first matching tag wins, and null means no match. The result points into the tag table, so a
// table passed here must outlive its use; the constexpr ones above do.
const ModelTag* MatchTag(std::span<const std::uint8_t> report, std::span<const ModelTag> tags) {
    for (const ModelTag& tag : tags) {
        // A tag that would run past the report is passed over, not read. "13" at offset 7 needs 7
        // + 2 = 9 bytes, so it just fits a 9-byte report.
        if (tag.offset + tag.chars.size() > report.size()) continue;
        if (std::equal(tag.chars.begin(), tag.chars.end(),
                       report.begin() + static_cast<std::ptrdiff_t>(tag.offset),
                       [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })) {
            return &tag;
        }
    }
    return nullptr;
}

// The second look: on the handle of a new keep-open search, read the identification report, append
// its model to the Keypad box, then query the versions over the device's stream.
template <std::size_t N>
DeviceKind Identify(ProcedureContext& context, DeviceKind kind, std::span<const ModelTag> tags,
                    bool setsProtocol, bool (link::KeypadLink::*read)(std::array<std::uint8_t, N>&),
                    void (*query)(ProcedureContext&)) {
    // DetectDevice comes here only when its own search kept no handle open, so the report needs a
    // new one. Both ways out below close it again.
    context.link.EnumerateDevices(true);
    std::array<std::uint8_t, N> report{};
    if (!(context.link.*read)(report)) {
        // Without a report the kind stands as found, the box keeps its bare first line and no
        // versions are asked.
        context.link.CloseEnumeration();
        return kind;
    }
    // Must precede the query, because QueryBootloaderInfo asks for the number of keys only above a
    // certain level. For the 913 bootloader the level stays at the 0 set by DetectDevice, so its
    // keys are not asked.
    if (setsProtocol) context.info.protocolLevel = report[1];
    const ModelTag* tag = MatchTag(report, tags);
    context.sink.AppendKeypadText(std::string(tag != nullptr ? tag->text : "."));
    if (tag != nullptr && tag->minidex940) kind = DeviceKind::Minidex940Bootloader;
    // The search handle is given up before the query opens its own stream on the device.
    context.link.CloseEnumeration();
    query(context);
    return kind;
}

// Cuts at either a carriage return or a line feed and drops empty pieces, so the pair "\r\n" gives
// one break and blank lines vanish.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last break find_first_of returns npos, which min turns into the text's end;
        // start then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string_view KeypadBoxText(DeviceKind kind) {
    for (const BoxLine& line : kBoxLines) {
        if (line.kind == kind) return line.text;
    }
    return kNoKeypadText;
}

// Names the refused keypads first, then gives the advice of the first case that applies, so the
// order of the tests matters. An empty list would leave a text that starts with a line break;
// DetectDevice calls this only when something was refused.
std::string AccessRefusedText(const std::vector<link::RefusedDevice>& refused, const link::AccessRule& rule) {
    std::string text;
    for (const link::RefusedDevice& device : refused) {
        if (!text.empty()) text += "\r\n";
        text += "KEYPAD found" + link::AtPath(device.path) + " but access was refused.";
    }
    // Tail of a command: it follows "sudo cp" and the source file, so it begins with the target
    // directory.
    const std::string reload =
        " /etc/udev/rules.d/ && sudo udevadm control --reload-rules && sudo udevadm trigger";
    // $USER stays literal for the user's shell to fill in. The text ends in "and " so that "replug
    // the keypad" can follow.
    const std::string joinGroup =
        "join the plugdev group (sudo groupadd -f plugdev && sudo usermod -aG plugdev "
        "$USER), log in again and ";
    if (rule.manager == link::DeviceManager::Browser)
        return text + "\r\nAnother program or browser tab may be using the keypad: close it, then unplug the "
                      "keypad and plug it in again.";
    if (rule.manager == link::DeviceManager::None) {
        std::string files;
        // Each path brings its own leading space, so the files follow $USER as separate arguments
        // of one chown command.
        for (const link::RefusedDevice& device : refused)
            files += " " + device.path;
        return text +
               "\r\nThis system runs no udev, so the rule 70-keyloom.rules cannot give access. Until "
               "the keypad is replugged: sudo chown $USER" +
               files +
               "; for good, have the system's device manager give the keypads' hidraw devices to the plugdev "
               "group, then " +
               joinGroup + "replug the keypad.";
    }
    // Tested before seat access, because a group rule works through membership in plugdev and
    // needs no seat.
    if (!rule.groupRule.empty())
        return text + "\r\nThe rule " + rule.groupRule +
               " gives the keypads to the plugdev group: " + joinGroup + "replug the keypad.";
    if (!rule.seatAccess)
        return text + "\r\nThis system runs no systemd-logind, so " +
               (rule.seatRule.empty() ? "a seat's rule" : rule.seatRule) +
               " gives no access. Install the plugdev rule: sudo cp " + rule.groupSource + reload +
               ", then " + joinGroup + "replug the keypad.";
    // Seat access works from here on, so an installed seat rule just needs the keypad plugged in
    // anew; otherwise the last case has it copied into place first.
    if (!rule.seatRule.empty())
        return text + "\r\nThe rule " + rule.seatRule +
               " is installed: unplug the keypad and plug it in again.";
    return text + "\r\nInstall the rule " + rule.seatSourcePlace + ": sudo cp " + rule.seatSource + reload +
           ", then replug the keypad.";
}

std::string RefusedBesideText(const std::vector<link::RefusedDevice>& refused, DeviceKind current) {
    std::string paths;
    for (const link::RefusedDevice& device : refused) {
        const std::string at = link::AtPath(device.path);
        // The first path named keeps AtPath's wording; later ones add a comma and the bare path. A
        // device for which AtPath gives nothing is left out.
        if (!at.empty()) paths += paths.empty() ? at : ", " + device.path;
    }
    return "\r\nNOTE: access to the keypad" + paths +
           " was refused (the Keypad box says how to fix that); the device used is the other one: " +
           std::string(KeypadBoxText(current));
}

Detection DetectDevice(ProcedureContext& context, bool keepOpen, std::string_view noDeviceText,
                       const link::AccessRule& rule) {
    // Otherwise the level or key count of an earlier device would survive a search that finds
    // nothing or a device that is not identified.
    context.info.protocolLevel = 0;
    context.info.numberOfKeys = 0;
    Detection found;
    found.kind = context.link.EnumerateDevices(keepOpen);
    // Taken right after the first search, before Identify searches again through the same link.
    found.refused = context.link.RefusedDevices();
    const std::string refusal =
        found.refused.empty() ? std::string() : AccessRefusedText(found.refused, rule);
    if (found.kind == DeviceKind::None) {
        context.sink.SetKeypadText(found.refused.empty() ? std::string(noDeviceText) : refusal);
        return found;
    }
    // A keypad refused beside the device found is named too: it may be the one the user means. Where
    // the identification adds to the box's first line, the refusal follows it.
    const bool identifies =
        !keepOpen && (found.kind == DeviceKind::Bootloader || found.kind == DeviceKind::RksBootloader ||
                      found.kind == DeviceKind::PrgTMode || found.kind == DeviceKind::Bootloader913);
    // Looked up before Identify can change the kind, as kBoxLines has no row for the Minidex 940
    // bootloader.
    std::string box(KeypadBoxText(found.kind));
    if (!identifies && !refusal.empty()) box += "\r\n" + refusal;
    context.sink.SetKeypadText(box);
    if (!identifies) return found;

    // The cases must cover the same kinds as identifies above: a kind named only there would get
    // neither its model nor a closing period.
    switch (found.kind) {
    case DeviceKind::Bootloader:
    case DeviceKind::RksBootloader:
        found.kind = Identify<9>(context, found.kind, kBootloaderTags, true, &link::KeypadLink::ReadFeature9,
                                 &QueryBootloaderInfo);
        break;
    case DeviceKind::PrgTMode:
        found.kind = Identify<6>(context, found.kind, kPrgTags, true, &link::KeypadLink::ReadFeature6,
                                 &QueryTModeInfo);
        break;
    case DeviceKind::Bootloader913:
        found.kind = Identify<9>(context, found.kind, k913Tags, false, &link::KeypadLink::ReadFeature9,
                                 &QueryBootloaderInfo);
        break;
    default:
        break;
    }
    // Also runs when the identification failed, so the refusal is shown either way.
    if (!refusal.empty()) context.sink.AppendKeypadText("\r\n" + refusal);
    return found;
}

// With keepOpen false the versions are queried too, and their lines reach the listing because the
// queries append to the same log. info is filled for the caller along the way.
DeviceListing DescribeDevices(link::KeypadLink& link, DeviceInfo& info, std::string_view noDeviceText,
                              const link::AccessRule& rule) {
    ProgressLog log;
    ProcedureContext context{link, log, info};
    const Detection found = DetectDevice(context, false, noDeviceText, rule);
    return {found.kind, SplitLines(log.keypad), !found.refused.empty()};
}

} // namespace keyloom::protocol
