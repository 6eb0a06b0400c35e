#pragma once

#include <string_view>

namespace keyloom::editor {

// A definition shared as a link: its .ckd, compressed, in the address's fragment, which never reaches a
// server. Opening such a link opens the definition as new, unsaved work.
inline constexpr std::string_view kCopyLinkName = "btnCopyLink";
inline constexpr std::string_view kCopyLinkCaption = "Copy Link";
inline constexpr std::string_view kCopyLinkHint =
    "Copy a link that holds this definition, to share it: whoever opens the link gets a copy to edit";
inline constexpr std::string_view kLinkCopied =
    "A link that holds this definition is on the clipboard. It carries the whole definition in the "
    "address itself; no server sees it.";
inline constexpr std::string_view kLinkNotCopied =
    "The browser did not let the page put the link on the clipboard. Copy it from here:";
inline constexpr std::string_view kLinkTooLarge =
    "This definition is too large to share as a link. Save it and send the .ckd file instead.";
inline constexpr std::string_view kLinkDamaged =
    "This link does not hold a keypad definition the editor can read: it may have been cut short or "
    "changed on its way. Nothing was opened.";
inline constexpr std::string_view kLinkQuestion =
    "This link holds a keypad definition that someone shared. Open it as a new, unsaved definition?";
// The fragment's key before the encoded definition: "#ckd=...".
inline constexpr std::string_view kLinkKey = "ckd";
// The longest link a page makes; longer ones are cut by mail and chat programs.
inline constexpr int kLinkLimit = 8000;
// The largest definition a link may unpack to: more than any .ckd the editor writes, so that a hostile
// link cannot make the page unpack without end.
inline constexpr int kLinkUnpackLimit = 1 << 20;

} // namespace keyloom::editor
