#pragma once

#include "editor/main/CodeButtonLayout.h"
#include "editor/main/ControlPlace.h"
#include "editor/main/EditorController.h"
#include "editor/main/KeypadLayout.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

// KeyloomRKxx's main window around the macro editing: the tool bar, the keypad with its model switch,
// hint and LED buttons, the Help and Key Labels menus and the status bar.

// A command of the controller, as a tool bar button or a menu item runs it.
using EditorCommand = void (EditorController::*)();

struct ToolBarButton {
    std::string_view name;
    std::string_view caption; // also the name a screen reader says
    std::string_view icon;    // the picture's name
    EditorCommand command;
    // Alt combinations: typing into the grid ignores Alt, so they never collide with codes.
    std::string_view shortcut = {};
};

// From left to right; an empty name is a gap between groups.
inline constexpr ToolBarButton kToolBarButtons[] = {
    {"btnNew", "New", "new", &EditorController::New},
    {"btnOpen", "Open", "open", &EditorController::Open},
    {"btnSave", "Save", "save", &EditorController::Save},
    {"btnSaveAs", "Save As", "saveas", &EditorController::SaveAs},
    {},
    {"btnUndo", "Undo", "undo", &EditorController::Undo, "Alt+Z"},
    {"btnRedo", "Redo", "redo", &EditorController::Redo, "Alt+Y"},
    {},
    {"btnProperties", "Properties", "properties", &EditorController::Properties},
    {"btnDownload", "Download", "download", &EditorController::Download},
    {"btnTest", "Test", "test", &EditorController::Test},
    {},
    {"btnHelp", "Help", "help", &EditorController::Help},
    {"btnLabels", "Key Labels", "labels", &EditorController::KeyLabels},
    {"btnShortcut", "Shortcut", "shortcut", &EditorController::Shortcut},
};
inline constexpr std::string_view kToolBarAccessibleName = "Tool bar";
inline constexpr int kToolBarHeight = 62;
inline constexpr int kToolBarIconSize = 32;

// The button's place in the tool bar (a gap's is empty); Key Labels is wider by its menu's arrow.
ControlPlace ToolBarButtonPlace(std::size_t index);
// Its tooltip: the caption, and the shortcut where it has one ("Undo (Alt+Z)").
std::string ToolBarHint(const ToolBarButton& button);

struct MenuItem {
    std::string_view name;
    std::string_view text; // "&" marks the key that chooses it
    EditorCommand command = nullptr;
    std::string_view shortcut = {};
};

// btnHelp opens it at the pointer.
inline constexpr std::string_view kHelpMenuName = "menuHelp";
inline constexpr std::string_view kHelpMenuAccessibleName = "Help";
inline constexpr std::array<MenuItem, 2> kHelpMenu = {{
    {"mnuAbout", "&About...", &EditorController::About},
    {"mnuManual", "PDF &User Manual", &EditorController::Manual},
}};

// A click on Key Labels opens a label template; its arrow offers the printed sheet too, which has no
// command of the controller: the window prints it.
inline constexpr std::string_view kLabelsMenuName = "menuLabels";
inline constexpr MenuItem kLabelTemplatesItem{"mnuLabelTemplates", "Open a Label &Template...",
                                              &EditorController::KeyLabels};
inline constexpr MenuItem kPrintLabelsItem{"mnuPrintLabels", "&Print Labels...", nullptr, "Alt+L"};
std::string LabelsButtonHint();

// The keypad area above the keyboard.
inline constexpr int kKeypadAreaHeight = 200;
inline constexpr std::array<std::string_view, 2> kKeypadPanelNames = {"KeyPanel1", "KeyPanel2"};
inline constexpr std::array<std::string_view, 2> kKeypadPanelAccessibleNames = {"Keypad",
                                                                                "Keypad, right half"};
inline constexpr std::string_view kKeypadHintName = "lblHint";
inline constexpr std::string_view kKeypadHint = "Right-click to set key options.";
// The place of keypad button 1..48 on its panel, and the panel's size.
ControlPlace KeypadButtonPlace(int buttonNumber);
ControlPlace KeypadPanelSize();
// "Key 5": the name a button has until the first refresh names its key's codes.
std::string KeypadButtonAccessibleName(int buttonNumber);

// The model switch at the keypad's right, which the tool bar needs for its buttons.
inline constexpr std::string_view kModelSwitchLabelName = "lblKeyLayout";
inline constexpr std::string_view kModelSwitchLabel = "Key Layout:";
inline constexpr ControlPlace kModelSwitchLabelPlace{700, 6, 72, 28};
struct ModelButton {
    std::string_view name;
    int numberOfKeys; // its caption and the model it chooses
    ControlPlace place;
};
inline constexpr std::array<ModelButton, 2> kModelButtons = {{
    {"btn24Keys", 24, {776, 6, 42, 28}},
    {"btn48Keys", 48, {822, 6, 42, 28}},
}};
std::string ModelButtonAccessibleName(const ModelButton& button); // "24 keys"

// What the keypad area shows for a model: the RK24 shows the first panel and LED1 alone, moved to the
// middle; the RK48 both panels and all three LEDs.
struct KeypadPlacement {
    std::array<ControlPlace, 2> panels;
    std::array<bool, 2> panelShown;
    ControlPlace hint; // under the keypad, as wide as it
    std::array<ControlPlace, 3> leds;
    std::array<bool, 3> ledShown;
    std::array<bool, 2> modelLatched; // btn24Keys, btn48Keys
};
KeypadPlacement PlacementFor(int numberOfKeys);

// The frames of the two parts below the keypad, which the macro editing fills.
inline constexpr std::string_view kKeyboardPanelAccessibleName = "On-screen keyboard";
inline constexpr std::string_view kLevelPanelAccessibleName = "Key codes";
inline constexpr std::string_view kClientAccessibleName = "Keypad, keyboard and key codes";

// The preview goes beside the keypad, keyboard and key codes where the window is wide enough for it,
// else below them; the window's first size has room for it beside.
inline constexpr int kPreviewWidth = 340;
inline constexpr int kPreviewMinimumWidth = 300;
inline constexpr int kPreviewMaximumWidth = 480;
inline constexpr int kPreviewHeightBelow = 400;
inline constexpr int kPreviewGap = 4;
constexpr bool PreviewFitsBeside(int areaWidth, int contentWidth) {
    return areaWidth >= contentWidth + kPreviewGap + kPreviewMinimumWidth;
}

// The status bar: the file's name, and whether it has unsaved changes (lblModified shows "Modified",
// "Saving..." or nothing; a screen reader hears the words below for nothing).
inline constexpr std::string_view kFileNameDescription = "File name";
inline constexpr std::string_view kModifiedDescription = "Unsaved changes";
std::string ModifiedAccessibleName(std::string_view modifiedText);

} // namespace keyloom::editor
