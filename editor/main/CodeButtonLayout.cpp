/*
 * Gives each code menu its name and item table, and words the captions and hints of its items. A
 * hint is made from the bytes for the item at the current amount, which EntryHint decodes back
 * into names, so caption and hint have to be asked for again when the amount changes.
 */
#include "editor/main/CodeButtonLayout.h"

#include "editor/main/CodeHints.h"
#include "editor/main/MacroEntry.h"

namespace keyloom::editor {

namespace {

constexpr std::string_view kValueMark = "<value>";
constexpr std::string_view kTypeTextHint = "Enters the codes that type a phrase on a US keyboard";

} // namespace

// None, like a value outside the enum, leaves the switch and gives an empty name.
std::string_view MenuName(CodeMenu menu) {
    switch (menu) {
    case CodeMenu::Mouse:
        return "menuMouse";
    case CodeMenu::Media:
        return "menuMedia";
    case CodeMenu::More:
        return "menuMore";
    case CodeMenu::Led1:
        return "menuLED1";
    case CodeMenu::Led2:
        return "menuLED2";
    case CodeMenu::Led3:
        return "menuLED3";
    case CodeMenu::None:
        break;
    }
    return {};
}

std::span<const codes::CodeMenuItem> MenuItems(CodeMenu menu) {
    switch (menu) {
    case CodeMenu::Mouse:
        return codes::kMouseMenu;
    case CodeMenu::Media:
        return codes::kMediaMenu;
    case CodeMenu::More:
        return codes::kMoreMenu;
    case CodeMenu::Led1:
        return codes::kLedMenus[0];
    case CodeMenu::Led2:
        return codes::kLedMenus[1];
    case CodeMenu::Led3:
        return codes::kLedMenus[2];
    case CodeMenu::None:
        break;
    }
    return {};
}

// Single and double clicks share the Mouse kind; a tag from kDoubleClickOffset up marks a double
// click.
bool UsesAmount(const codes::CodeMenuItem& item) {
    return item.kind == codes::CodeMenuKind::MouseMove ||
           (item.kind == codes::CodeMenuKind::Mouse && codes::TagOf(item) >= codes::kDoubleClickOffset);
}

std::string MenuItemCaption(const codes::CodeMenuItem& item, int amount) {
    // A std::string must not be built from a null pointer, so an item without a caption becomes an
    // empty one.
    std::string caption(item.caption ? item.caption : "");
    if (const auto at = caption.find(kValueMark); at != std::string::npos)
        caption.replace(at, kValueMark.size(), std::to_string(EntryAmount(amount)));
    return caption;
}

// The order of the tests matters: UsesAmount is true for movements as well, so they are answered
// first and only double clicks reach that line. What remains has a key number as its tag.
std::string MenuItemHint(const codes::CodeMenuItem& item, int amount) {
    if (item.kind == codes::CodeMenuKind::TypeText) return std::string(kTypeTextHint);
    const int tag = codes::TagOf(item);
    if (item.kind == codes::CodeMenuKind::MouseMove) return EntryHint(MouseMoveBytes(tag, amount));
    if (UsesAmount(item)) return EntryHint(DoubleClickBytes(tag, amount));
    return KeyNumberHint(tag);
}

std::string DelayButtonHint(int amount) {
    return EntryHint(DelayBytes(amount));
}

} // namespace keyloom::editor
