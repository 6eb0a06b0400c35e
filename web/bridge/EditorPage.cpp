// KeyloomRKxx in the page: the core's EditorController with the page as its window, its modal windows
// and its desktop, on the core's thread (a message box waits for the user there). The page's controls
// send the commands of web/schema/pages.json; what the controller shows goes to the page as events.
#include "web/bridge/PageBridge.h"

#include "codes/KeyNumberTable.h"
#include "codes/KeyboardTable.h"
#include "codes/ModifierState.h"
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/IniStore.h"
#include "definition/TextCodec.h"
#include "downloader/app/DialogTexts.h"
#include "editor/main/CodeButtonLayout.h"
#include "editor/main/CodeHints.h"
#include "editor/main/EditorController.h"
#include "editor/main/KeyboardNavigation.h"
#include "editor/main/LabelSheet.h"
#include "editor/main/LevelPreview.h"
#include "editor/main/LevelTexts.h"
#include "editor/main/MainWindowLayout.h"
#include "editor/main/OnScreenKeyboardLayout.h"
#include "editor/main/SharedLink.h"
#include "editor/main/TypeTextRules.h"
#include "editor/tools/AboutTexts.h"
#include "editor/tools/PropertiesModel.h"
#include "layouts/HostLayout.h"
#include "platform/services/ProgramNames.h"
#include "web/bridge/BrowserInput.h"
#include "web/bridge/PageTexts.h"
#include "web/schema/Editor.h"
#include "web/schema/Keyferry.h"
#include "web/schema/Scanscope.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace keyloom::web {

namespace {

namespace fs = std::filesystem;
namespace page = schema::editor;
using editor::EditorController;

// The module's own file system: the site's files the core names (examples, manual) under kSite, the
// user's documents under kDocuments, and what the page hands over or the bridge writes for the page.
const fs::path kSite = "/site";
const fs::path kDocuments = "/documents";
const fs::path kScratch = "/scratch";

std::string Utf8(std::string_view text) {
    return std::string(text);
}

// A path of the site as the page's address names it.
std::string UrlOf(const fs::path& path) {
    // The comparison works on the text of the paths and does not touch the file system:
    // /site/examples/a.ckd gives examples/a.ckd, while /documents/a.ckd gives ../documents/a.ckd
    // and so an empty address. Empty therefore means that the file does not belong to the site.
    const fs::path relative = path.lexically_relative(kSite);
    if (relative.empty() || *relative.begin() == "..") return {};
    return relative.generic_string();
}

// The whole file; empty when it cannot be read.
std::string ReadWhole(const fs::path& path) {
    // A file of no bytes gives the same empty string as one that cannot be opened, so a caller
    // cannot tell the two apart.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The definition as a .ckd file of the module's for the page to read, written afresh (the INI store
// updates a file in place); returns its bytes.
std::string WriteScratchDefinition(const definition::KeypadDefinition& definition, const fs::path& path) {
    // The error_code overloads keep an existing folder or an absent old file from throwing. The
    // removal must come before the write, or entries of the previous definition could stay in the
    // file.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    fs::remove(path, error);
    definition::WriteDefinition(definition, path);
    return ReadWhole(path);
}
// Both paths are built from kScratch while the module starts, so they must stay below it: globals
// of one source file are initialised in the order of their definition. They are two files so that
// sharing a link does not overwrite the kept unsaved work.
const fs::path kUnsavedFile = kScratch / "unsaved.ckd";
const fs::path kShareFile = kScratch / "share.ckd";

// An item without a name has no words to show and is sent as a bare entry with its fourth field
// set. The last field marks the TypeText items, for which the page opens a window of its own
// instead of having a code entered.
page::MenuEntry EntryOf(const codes::CodeMenuItem& item, int amount) {
    if (!item.name) return {{}, {}, {}, true, false};
    return {item.name, editor::MenuItemCaption(item, amount), editor::MenuItemHint(item, amount), false,
            item.kind == codes::CodeMenuKind::TypeText};
}

// The code buttons beside the keyboard and the LED buttons above it: every button with a code menu.
const std::array<std::span<const editor::CodeButton>, 2> kAllCodeButtons = {std::span(editor::kCodeButtons),
                                                                            std::span(editor::kLedButtons)};

page::CodeButton CodeButtonOf(const editor::CodeButton& button, int amount) {
    page::CodeButton shown{Utf8(button.name),
                           Utf8(button.caption),
                           Utf8(button.hint),
                           button.opensOnRightClick,
                           Utf8(editor::MenuName(button.menu)),
                           {}};
    // A button without a menu is the delay button here, and its hint depends on the amount, so the
    // table's fixed hint is replaced.
    if (button.menu == editor::CodeMenu::None) shown.hint = editor::DelayButtonHint(amount);
    for (const codes::CodeMenuItem& item : editor::MenuItems(button.menu))
        shown.menu.push_back(EntryOf(item, amount));
    return shown;
}

page::MenuEntry MenuEntryOf(const editor::MenuItem& item) {
    return {Utf8(item.name), Utf8(item.text), Utf8(item.shortcut), false, false};
}

// The items of every code menu whose words follow the amount, with those words.
std::vector<page::AmountItem> AmountItems(int amount) {
    // Goes through the same buttons and menus as FindMenuItem, so a name sent here is one that a
    // CodeItemCommand can send back. Nameless entries are skipped, and so are items whose words
    // stay the same for any amount.
    std::vector<page::AmountItem> items;
    for (const std::span<const editor::CodeButton> buttons : kAllCodeButtons)
        for (const editor::CodeButton& button : buttons)
            for (const codes::CodeMenuItem& item : editor::MenuItems(button.menu))
                if (item.name && editor::UsesAmount(item))
                    items.push_back({item.name, editor::MenuItemCaption(item, amount),
                                     editor::MenuItemHint(item, amount)});
    return items;
}

// A code menu's item by its control's name.
const codes::CodeMenuItem* FindMenuItem(std::string_view name) {
    // The name is tested for null before it is compared, because a nameless entry has no text to
    // compare with. The address of the item leaves the loop, so MenuItems must give a view of
    // lasting storage and not a container of its own.
    for (const std::span<const editor::CodeButton> buttons : kAllCodeButtons)
        for (const editor::CodeButton& button : buttons)
            for (const codes::CodeMenuItem& item : editor::MenuItems(button.menu))
                if (item.name && item.name == name) return &item;
    return nullptr;
}

// Gives null for a name outside the table; the keyboard command then enters nothing.
const editor::OnScreenKey* FindKeyboardKey(std::string_view name) {
    for (const editor::OnScreenKey& key : editor::kOnScreenKeys)
        if (key.name == name) return &key;
    return nullptr;
}

// Collects the page's fixed texts, sent once inside the window event. Where a control changes its
// words with its state, both forms go out together, as with the Play and Stop captions, so the
// page can switch between them without asking the core.
page::Words WordsOf() {
    page::Words w;
    w.instruction = editor::kKeyboardInstruction;
    w.keypadHint = editor::kKeypadHint;
    w.keypadNames = {Utf8(editor::kKeypadPanelAccessibleNames[0]),
                     Utf8(editor::kKeypadPanelAccessibleNames[1])};
    w.modelLabel = editor::kModelSwitchLabel;
    w.toolBarName = editor::kToolBarAccessibleName;
    w.keyboardName = editor::kKeyboardPanelAccessibleName;
    w.levelPanelName = editor::kLevelPanelAccessibleName;
    w.clientName = editor::kClientAccessibleName;
    w.levelTabsName = editor::kLevelTabsAccessibleName;
    w.levelTabBarName = editor::kLevelTabBarAccessibleName;
    // Levels count from 1 and the lists from 0, so the order of the pushes puts level 1 at index 0
    // and level 2 at index 1.
    for (int level : {1, 2}) {
        w.levelTabs.push_back(editor::LevelTabCaption(level));
        w.gridNames.push_back(editor::GridAccessibleName(level));
    }
    w.gridHint = kGridTabHint;
    w.emptyCell = editor::kEmptyCellAccessibleText;
    w.emptyLength = editor::kEmptyLengthText;
    w.lengthBarName = editor::kLengthBarAccessibleName;
    w.descriptionLabel = editor::kDescriptionLabel;
    w.descriptionName = editor::kDescriptionAccessibleName;
    w.modeLabel = editor::kModeLabel;
    w.modeName = editor::kModeAccessibleName;
    for (const std::string_view mode : editor::kMacroModeNames)
        w.modes.emplace_back(mode);
    w.autoRepeat = editor::kAutoRepeatCaption;
    w.autoRepeatName = editor::kAutoRepeatAccessibleName;
    w.revealCodes = editor::kRevealCodesLabel;
    w.revealCodesName = editor::kRevealCodesAccessibleName;
    w.eraseSelected = editor::kEraseSelectedCaption;
    w.eraseAll = editor::kEraseAllCaption;
    w.fileNameDescription = editor::kFileNameDescription;
    w.modifiedDescription = editor::kModifiedDescription;
    // The empty text stands for an unmodified definition, the same call that SetModifiedText makes
    // for later changes.
    w.noChanges = editor::ModifiedAccessibleName({});
    w.amountName = editor::kAmountAccessibleName;
    w.amountHint = editor::kAmountHint;
    w.capsLightName = editor::kCapsLockLightName;
    w.capsLightAccessibleName = editor::kCapsLockLightAccessibleName;
    w.capsLightHint =
        editor::KeyNumberHint(codes::KeyNumberForControl(editor::kCapsLockLightName).value_or(0));
    w.helpMenuName = editor::kHelpMenuAccessibleName;
    w.keyMenuName = editor::kKeyMenuName;
    w.alreadyRunning = kEditorAlreadyOpen;
    // Taken from the INI store's own limit, because a description is kept as a value in the .ckd
    // file; a number written out here could drift away from it.
    w.descriptionLength = static_cast<int>(definition::IniStore::kMaxValueLength);
    w.typeTextTitle = editor::kTypeTextTitle;
    w.typeTextPrompt = editor::kTypeTextPrompt;
    w.phraseName = editor::kPhraseAccessibleName;
    w.typeTextStatusName = editor::kTypeTextStatusAccessibleName;
    w.printTitle = editor::kPrintLabelsTitle;
    w.printIntro = editor::kPrintLabelsIntro;
    w.capSizeGroup = editor::kLabelSizeGroup;
    w.bothLevels = editor::kBothLevelsCaption;
    w.bothLevelsName = editor::kBothLevelsAccessibleName;
    w.printButton = editor::kPrintCaption;
    w.fitName = editor::kLabelFitAccessibleName;
    w.ok = "OK";
    w.cancel = "Cancel";
    w.close = "Close";
    w.yes = "Yes";
    w.no = "No";
    w.linkCopied = editor::kLinkCopied;
    w.linkNotCopied = editor::kLinkNotCopied;
    w.linkTooLarge = editor::kLinkTooLarge;
    w.linkDamaged = editor::kLinkDamaged;
    w.linkKey = editor::kLinkKey;
    w.linkLimit = editor::kLinkLimit;
    w.linkUnpackLimit = editor::kLinkUnpackLimit;
    w.keptWork = kKeptWorkText;
    w.restore = kRestoreCaption;
    w.discard = kDiscardCaption;
    w.saveBin = kSaveBinCaption;
    w.binBeside = kBinBesideText;
    w.saveAsPrompt = kSaveAsPrompt;
    w.dropHint = kDropHint;
    w.fileTooLarge = kFileTooLarge;
    w.unreadable = kFileUnreadable;
    w.popupBlocked = kPopupBlocked;
    page::PreviewWords& p = w.preview;
    p.accessibleName = editor::kPreviewAccessibleName;
    p.title = editor::kPreviewTitle;
    p.textLabel = editor::kPreviewTextLabel;
    p.textName = editor::kPreviewTextAccessibleName;
    p.noText = editor::kPreviewNoText;
    p.play = editor::PlayCaption(false);
    p.stop = editor::PlayCaption(true);
    p.playHint = editor::PlayHint(false);
    p.stopHint = editor::PlayHint(true);
    p.shortcut = std::string(editor::KeysOf(editor::FocusCommand::Play));
    p.timelineLabel = editor::kTimelineLabel;
    p.timelineName = editor::kTimelineAccessibleName;
    p.columns.assign(std::begin(editor::kTimelineColumns), std::end(editor::kTimelineColumns));
    p.warningsLabel = editor::kWarningsLabel;
    p.warningsName = editor::kWarningsAccessibleName;
    return w;
}

// The window's controls, as the core's tables describe them.
page::WindowEvent WindowOf() {
    // Describes the whole window in one event, sent when the first piece of work arrives. Buttons
    // are told apart by the controller method they call and not by their names, so renaming a
    // control in the tables does not disturb the special cases below.
    page::WindowEvent window;
    window.title = std::string(platform::kEditorTitle);
    for (const editor::ToolBarButton& button : editor::kToolBarButtons) {
        // A page has no desktop to put a shortcut on; Keyferry's page offers its recent definitions.
        if (button.command == &EditorController::Shortcut) continue;
        // The labels button differs from the others in two ways: its hint comes from its own
        // function, and it names a menu for the page to open. Its last field carries the same
        // flag.
        const bool labels = button.command == &EditorController::KeyLabels;
        window.toolBar.push_back({Utf8(button.name), Utf8(button.caption),
                                  labels ? editor::LabelsButtonHint() : editor::ToolBarHint(button),
                                  Utf8(button.icon), Utf8(button.shortcut),
                                  labels ? Utf8(editor::kLabelsMenuName) : std::string(), labels});
        // The page's own beside the file commands: sharing by link, the examples and the files opened last.
        if (button.command == &EditorController::SaveAs) {
            // These three are pushed inside the loop, so they stand directly after Save As
            // whatever the rest of the table holds. The empty fifth field means that they have no
            // shortcut.
            window.toolBar.push_back({Utf8(editor::kCopyLinkName),
                                      Utf8(editor::kCopyLinkCaption),
                                      Utf8(editor::kCopyLinkHint),
                                      "share",
                                      {},
                                      {},
                                      false});
            window.toolBar.push_back({"btnExamples",
                                      Utf8(kExamplesCaption),
                                      Utf8(kExamplesHint),
                                      "examples",
                                      {},
                                      "menuExamples",
                                      false});
            window.toolBar.push_back(
                {"btnRecent", Utf8(kRecentCaption), Utf8(kRecentHint), "recent", {}, "menuRecent", false});
        }
    }
    for (const editor::MenuItem& item : editor::kHelpMenu)
        window.helpMenu.push_back(MenuEntryOf(item));
    window.labelsMenu = {MenuEntryOf(editor::kLabelTemplatesItem), MenuEntryOf(editor::kPrintLabelsItem)};
    window.labelsHint = editor::LabelsButtonHint();
    for (const editor::ModelButton& model : editor::kModelButtons)
        window.models.push_back({Utf8(model.name), std::to_string(model.numberOfKeys),
                                 editor::ModelButtonAccessibleName(model), model.numberOfKeys});
    // Button numbers run from 1 across both panels. Integer division finds the panel: number
    // kButtonsPerPanel still gives 0, and the next number gives 1.
    for (int number = 1; number <= 2 * editor::kButtonsPerPanel; ++number)
        window.keypad.push_back({"Key" + std::to_string(number), editor::KeypadButtonAccessibleName(number),
                                 (number - 1) / editor::kButtonsPerPanel, editor::KeyOfButton(48, number)});
    // The hints are made for kInitialAmount, the value PageEditor::amount also starts with. The
    // two must agree, or the first hints would name another amount than the one in force; later
    // changes arrive through ShowAmount.
    for (const editor::CodeButton& led : editor::kLedButtons)
        window.leds.push_back(CodeButtonOf(led, editor::kInitialAmount));
    for (const editor::OnScreenKey& key : editor::kOnScreenKeys) {
        // The tag is the key's number in the core. The last field sent tells whether that number
        // is a modifier, by the same test that KeyboardKeyCommand uses to choose between toggling
        // a key and entering it.
        const int tag = editor::KeyTag(key);
        window.keyboard.push_back({Utf8(key.name), editor::ShownCaption(key), editor::KeyNameWithCaption(key),
                                   editor::KeyNumberHint(tag), key.x, key.row, key.width, key.rows,
                                   editor::IsShaded(key), editor::HasSmallCaption(key),
                                   editor::IsShownAtStart(key),
                                   codes::FindModifierKeyByNumber(tag) != nullptr});
    }
    for (const editor::CodeButton& button : editor::kCodeButtons)
        window.codeButtons.push_back(CodeButtonOf(button, editor::kInitialAmount));
    for (const editor::KeyTypeItem& item : editor::kKeyTypeItems)
        window.keyTypes.push_back({Utf8(item.name), Utf8(item.text), item.keyType});
    window.copyItem = {
        Utf8(editor::kCopyKeyMacroItem.name), Utf8(editor::kCopyKeyMacroItem.text), {}, false, false};
    window.pasteItem = {
        Utf8(editor::kPasteKeyMacroItem.name), Utf8(editor::kPasteKeyMacroItem.text), {}, false, false};
    window.words = WordsOf();
    window.amount = {editor::kMinAmount, editor::kMaxAmount, editor::kInitialAmount};
    for (const editor::LabelCap& cap : editor::kLabelCaps)
        window.labelCaps.push_back({cap.name, cap.caption, cap.accessibleName});
    return window;
}

// The buffer holds exactly the # sign, six digits and the terminator. The mask drops the alpha
// byte, without which the number could need eight digits: 0xFF00FF00 becomes #00ff00.
std::string ColourText(std::uint32_t argb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(argb & 0xFFFFFF));
    return text;
}

// Lengths travel to the page as whole numbers. Rounding goes to the nearest micrometre instead of
// cutting off, so 0.0126 mm becomes 13 and not 12.
int Micrometres(double mm) {
    return static_cast<int>(std::lround(mm * 1000));
}

// The type size goes out in hundredths of a point, so 7.5 points is sent as 750; the positions and
// the width go out in micrometres.
page::Run RunOf(const editor::TextRun& run) {
    return {run.text,
            Micrometres(run.x),
            Micrometres(run.y),
            Micrometres(run.width),
            static_cast<int>(std::lround(run.points * 100)),
            run.bold,
            run.gray};
}

// The labels' bold type as the page prints it: the canvas of the core's own thread (a worker) measures
// with the fonts the page's print uses.
class CanvasMeasure final : public editor::TextMeasure {
public:
    // The canvas answers in CSS pixels, 96 to the inch, and the factor 25.4 / 96 turns them into
    // millimetres: 96 pixels give 25.4 mm. The drawing context is made on first use and kept on
    // self, so measuring many labels does not create a canvas for each of them.
    double Width(std::string_view utf8, double points) const override {
        // A string_view need not end in a null character, but UTF8ToString reads up to one, so the
        // text is copied first.
        const std::string text(utf8);
        // clang-format off
        return EM_ASM_DOUBLE({
            if (!self.keyloomMeasure) self.keyloomMeasure = new OffscreenCanvas(1, 1).getContext('2d');
            const context = self.keyloomMeasure;
            context.font = 'bold ' + $1 + 'pt "DejaVu Sans", "Segoe UI", Arial, sans-serif';
            return context.measureText(UTF8ToString($0)).width * 25.4 / 96;
        }, text.c_str(), points);
        // clang-format on
    }
    // Line height is a fixed 1.25 times the type size, changed from points to millimetres: 72
    // points give 31.75 mm.
    double LineHeight(double points) const override { return points * 1.25 * 25.4 / 72; }
};

// What the page says of the layout the computer's keyboard types; with the one in force, where that
// differs.
std::string LayoutSuggestion(const layouts::HostLayout& suggested, const layouts::HostLayout* current) {
    // The 8 is the length of the marker %layout%. The marker must occur in the text, because
    // replace throws when find has returned npos.
    std::string text = std::string(kLayoutSuggestion)
                           .replace(kLayoutSuggestion.find("%layout%"), 8, suggested.description());
    // A null layout leaves this sentence out. ShowProperties asks for that short form, while
    // SuggestLayout passes the layout in force.
    if (current) {
        std::string more(kLayoutSuggestionMore);
        text += more.replace(more.find("%layout%"), 8, current->description());
    }
    return text;
}

class PageEditor;
// Null until Around has built the editor. It is still null while the constructor runs, which is
// why the two label tests of PageServices check it before they use the controller.
PageEditor* editorPage = nullptr;

// Plays all the platform services of the controller in one object. Questions go through AskPage
// and hand the page's answer back as the return value, so the controller can wait on them as on a
// desktop's modal box; plain news goes out through ToPage without an answer.
class PageServices final : public platform::MessageBoxes,
                           public platform::FileDialogs,
                           public platform::Launcher,
                           public platform::DocumentFolders,
                           public platform::ProgramEnvironment {
public:
    // MessageBoxes
    void Show(const std::string& text, const std::string& title, platform::BoxIcon icon) override {
        // The box has nothing to decide, so the result is dropped; the call matters because it
        // returns only when the user is done. An empty title falls back to the editor's name.
        AskPage(
            page::MessageQuestion{text, title.empty() ? std::string(platform::kEditorName) : title, icon});
    }
    platform::Answer Ask(const std::string& text, const std::string& title,
                         platform::ConfirmButtons buttons) override {
        const page::Answer answer = AskPage(page::ConfirmQuestion{
            text, title.empty() ? std::string(platform::kEditorName) : title,
            buttons == platform::ConfirmButtons::YesNo ? page::Buttons::YesNo : page::Buttons::YesNoCancel});
        // Whatever is neither Yes nor No counts as Cancel, also for a box that offered only Yes
        // and No. Callers should therefore test for the answer that lets them go on, as
        // OpenSharedCommand does with Yes.
        return answer == page::Answer::Yes  ? platform::Answer::Yes
               : answer == page::Answer::No ? platform::Answer::No
                                            : platform::Answer::Cancel;
    }

    // FileDialogs: the page's picker puts the chosen file into the module's file system and answers
    // its path there; a file the page already has (dropped, an example, a link) is the answer at once.
    std::optional<fs::path> ChooseFileToOpen(const platform::FileDialogState& dialog) override {
        // The exchange empties given as it is returned, so a file handed over answers one dialog
        // and the next one asks the user again.
        if (given) return std::exchange(given, std::nullopt);
        page::ChooseOpenQuestion question;
        question.title = dialog.title;
        question.folder = dialog.initialFolder.string();
        // For "Description|*.ckd;*.bin" the name is the part before the bar, or the whole text
        // when there is no bar. The loop then finds the first star at 12 and the semicolon at 17
        // and takes the 4 characters from 13, ".ckd". After the last pattern no separator is
        // found, and substr stops at the end of the text with ".bin".
        question.filterName = dialog.filter.substr(0, dialog.filter.find('|'));
        // "Description|*.ckd;*.bin": the patterns' extensions.
        for (std::size_t at = dialog.filter.find("*."); at != std::string::npos;
             at = dialog.filter.find("*.", at + 1))
            question.extensions.push_back(
                dialog.filter.substr(at + 1, dialog.filter.find_first_of(";|", at) - at - 1));
        if (IsLabelsDialog(dialog)) {
            // The desktop's dialog has no title of its own; the page's list is named for its menu item.
            if (question.title.empty()) {
                // The caption is a menu text, where & marks the access key; in a title it would
                // show as a plain character, so it is removed.
                question.title = editor::kLabelTemplatesItem.text;
                std::erase(question.title, '&');
            }
            question.chooser = page::FileChooser::Labels;
            // The list comes from the last ProvideExamples call for the labels folder, so it is
            // empty until that call has been made.
            question.documents = labelTemplates;
        }
        const std::string chosen = AskPage(question);
        // An empty path is the page's way of saying that the user cancelled, which the controller
        // expects as nullopt.
        if (chosen.empty()) return std::nullopt;
        return fs::path(chosen);
    }
    std::optional<fs::path> ChooseFileToSave(const platform::FileDialogState& dialog) override {
        // Only the bare name is proposed, since the folder goes separately: /documents/pad.ckd is
        // offered as pad.ckd.
        const std::string chosen = AskPage(page::ChooseSaveQuestion{
            dialog.title, dialog.initialFolder.string(), fs::path(dialog.fileName).filename().string(),
            dialog.defaultExtension, dialog.filter.substr(0, dialog.filter.find('|'))});
        if (chosen.empty()) return std::nullopt;
        return fs::path(chosen);
    }

    // Launcher: the other programs are the site's pages; documents are the site's files or the
    // module's, which the page offers to save.
    bool OpenDocument(const fs::path& file, platform::LaunchVerb verb) override {
        // A file outside the site has an empty address here, so the event carries its bare name as
        // well. The result is true as soon as the event is sent and says nothing about what the
        // user then does with the document.
        ToPage(page::OpenDocumentEvent{UrlOf(file), file.filename().string(),
                                       verb == platform::LaunchVerb::Edit});
        return true;
    }
    bool StartProgram(const fs::path& program, const std::vector<std::string>& arguments) override {
        // The stem leaves out the folder and the extension, so the program is recognised by its
        // name alone wherever the controller believes it to be installed.
        const std::string name = program.stem().string();
        const std::string_view target = name == platform::kKeyferryName    ? schema::keyferry::kPage
                                        : name == platform::kScanscopeName ? schema::scanscope::kPage
                                                                           : std::string_view{};
        // A program that has no page on the site is refused before any event is sent, so the
        // controller learns that nothing was started.
        if (target.empty()) return false;
        // The page receives a single argument, the last one, or an empty text when there is none.
        ToPage(page::StartProgramEvent{std::string(target),
                                       arguments.empty() ? std::string() : arguments.back()});
        return true;
    }

    // DocumentFolders: one folder of the module's own.
    fs::path UserDocuments() const override { return kDocuments; }
    fs::path SharedDocuments() const override { return kDocuments; }
    fs::path Desktop() const override { return kDocuments; }

    // ProgramEnvironment: the site holds the other programs' pages and the manual; its examples are
    // offered by the page instead of being copied.
    bool HasProgram(const fs::path&) const override { return true; }
    bool HasDocument(const fs::path&) const override { return true; }
    void ProvideExamples(const fs::path& folder, const fs::path& source,
                         std::span<const std::string_view> names) const override {
        // The folder is made even though no example is copied into it, so that it exists for later
        // use. A failure is ignored, because the list of examples does not depend on it.
        std::error_code error;
        if (!folder.empty()) fs::create_directories(folder, error);
        page::ExamplesEvent examples{IsLabelsFolder(folder), {}};
        // Each example carries two places: its address on the site and its path in the module's
        // file system.
        for (const std::string_view name : names)
            examples.documents.push_back({std::string(name), UrlOf(source / name), (source / name).string()});
        // Remembered because the labels dialog is answered later from this list, in
        // ChooseFileToOpen. Other examples are only sent to the page.
        if (examples.labels) labelTemplates = examples.documents;
        ToPage(examples);
    }
    // Goes together with Placement, which returns a default value, and with Place, which ignores
    // what it is given.
    bool KeepsWindowPlacement() const override { return false; }

    // A file that answers the next open dialog without asking. OpenFileCommand sets it just before
    // Open and clears it right after, so it does not outlive that command.
    std::optional<fs::path> given;
    // Mutable because ProvideExamples is const in the interface and still has to record the list.
    mutable std::vector<page::Document> labelTemplates;

private:
    static bool IsLabelsDialog(const platform::FileDialogState& dialog);
    static bool IsLabelsFolder(const fs::path& folder);
};

// The editor's window as the controller sees it. Calls of the view become events to the page, and
// the modal windows become questions whose answers are applied here. It also keeps copies of what
// was last shown, partly to answer the controller at once and partly to leave out events that
// would change nothing.
class PageEditor final : public editor::EditorView, public editor::ModalWindows {
public:
    // The five service slots all receive the same object, once for each interface that
    // PageServices implements, so a file set in given is seen by the dialog the controller opens.
    PageEditor()
        : controller_(*this, {services_, services_, services_, services_, services_}, *this,
                      platform::ProgramFolders{kSite, kSite, ""}) {}

    EditorController& controller() { return controller_; }
    PageServices& services() { return services_; }

    // EditorView
    void SetTitle(const std::string& title) override { ToPage(page::TitleEvent{title}); }
    void SetFileNameText(const std::string& text) override { ToPage(page::FileNameEvent{text}); }
    void RepaintNow() override {}
    void ShowModel(int numberOfKeys) override {
        const editor::KeypadPlacement placement = editor::PlacementFor(numberOfKeys);
        ToPage(page::ModelEvent{
            numberOfKeys, std::vector<bool>(placement.panelShown.begin(), placement.panelShown.end()),
            std::vector<bool>(placement.ledShown.begin(), placement.ledShown.end()),
            std::vector<bool>(placement.modelLatched.begin(), placement.modelLatched.end())});
    }
    void ShowKeyPressed(int buttonNumber) override { ToPage(page::KeyPressedEvent{buttonNumber}); }
    void PopupHelpMenu() override { ToPage(page::HelpMenuEvent{}); }
    void ShowUndoRedo(bool canUndo, bool canRedo) override { ToPage(page::UndoRedoEvent{canUndo, canRedo}); }
    void ShowFilesWritten(const std::string& definitionPath, const std::string& flashImagePath) override {
        ToPage(page::FilesWrittenEvent{definitionPath, flashImagePath});
    }
    editor::WindowPlacement Placement() const override { return {}; }
    void Place(const editor::WindowPlacement&) override {}

    // MacroView: the page's grids report their selection here, and show what is set here.
    editor::GridSelection Selection(int level) const override { return selection_[Index(level)]; }
    // The value is stored before the event goes out, and Selection answers from the store.
    // CellCommand also comes through here, so a selection made by the user returns to the page as
    // an event too.
    void SetSelection(int level, editor::GridSelection selection) override {
        selection_[Index(level)] = selection;
        ToPage(page::SelectionEvent{level, selection.row, selection.column});
    }
    void ShowMacro(const editor::MacroDisplay& display) override {
        page::MacroEvent shown;
        shown.level = display.level;
        shown.header = display.header;
        shown.cells.assign(display.cells.begin(), display.cells.end());
        shown.lengthText = display.lengthText;
        shown.barMaximum = display.barMaximum;
        shown.barValue = display.barValue;
        shown.description = std::string(display.description);
        shown.autoRepeat = display.autoRepeat;
        shown.macroMode = display.macroMode;
        shown.cellHints.assign(display.cellHints.begin(), display.cellHints.end());
        ToPage(shown);
    }
    void ShowKeypadKey(int buttonNumber, const editor::KeypadKeyFace& face) override {
        // Every refresh shows every key; the page hears of those that changed.
        page::KeypadKeyEvent shown{buttonNumber, face.caption, face.text, face.accessibleName, face.hint};
        // Buttons count from 1 and faces_ from 0. A number outside the two panels is dropped here,
        // before it can index the array.
        if (buttonNumber < 1 || buttonNumber > static_cast<int>(faces_.size())) return;
        page::KeypadKeyEvent& last = faces_[static_cast<std::size_t>(buttonNumber - 1)];
        // The button number is compared along with the texts: an entry not yet sent holds blank
        // fields, and a key whose texts are all blank must still be announced once.
        if (last.button == shown.button && last.caption == shown.caption && last.text == shown.text &&
            last.accessibleName == shown.accessibleName && last.hint == shown.hint)
            return;
        last = shown;
        ToPage(shown);
    }
    void SetModifiedText(const std::string& text) override {
        ToPage(page::ModifiedEvent{text, editor::ModifiedAccessibleName(text)});
    }
    void ShowModifiers(codes::ModifierState state) override {
        // Sends the full list of pressed modifier keys and not just the change. A released key is
        // simply absent from the list, so the page has no history to keep.
        page::ModifiersEvent shown{{}, ColourText(editor::CapsLockColour(state))};
        for (const editor::OnScreenKey& key : editor::kOnScreenKeys)
            if (const codes::ModifierKey* modifier = codes::FindModifierKeyByNumber(editor::KeyTag(key)))
                if (state & modifier->flag) shown.down.emplace_back(key.name);
        ToPage(shown);
    }
    void ShowLevel(int level) override { ToPage(page::LevelEvent{level}); }
    void ShowRevealCodes(bool on) override { ToPage(page::RevealCodesEvent{on}); }
    // The two texts come from the controller, but the hints and the menu words are made from the
    // amount member. That member must be up to date first, which is why AmountCommand sets it
    // before it calls the controller.
    void ShowAmount(const std::string& delayText, const std::string& mouseDeltaText) override {
        ToPage(page::AmountEvent{amount, delayText, mouseDeltaText, editor::DelayButtonHint(amount),
                                 AmountItems(amount)});
    }
    void FocusGrid(int level) override { ToPage(page::FocusGridEvent{level}); }
    void ShowHostLayout(const layouts::HostLayout& layout) override {
        page::HostLayoutEvent shown{Utf8(layout.name()), Utf8(layout.description()), {}};
        for (const editor::OnScreenKey& key : editor::kOnScreenKeys) {
            // Keys that do not depend on the layout are left out, so for them the captions of the
            // window event stay valid.
            if (!editor::FollowsHostLayout(key)) continue;
            const editor::KeyFace face = editor::FaceOf(key, layout);
            shown.keys.push_back({Utf8(key.name), editor::ToolkitCaptionToText(face.caption),
                                  face.accessibleName, face.hint, face.smallCaption});
        }
        ToPage(shown);
    }
    void ShowPreview(const editor::LevelPreviewDisplay& preview) override {
        // Every refresh shows it; the page hears of it when it changed, so that a Play goes on.
        if (preview == preview_) return;
        preview_ = preview;
        page::PreviewEvent shown{preview.header,   preview.text,         {}, preview.totalText,
                                 preview.warnings, preview.warningsText, {}, preview.totalMs};
        for (const editor::TimelineRow& row : preview.rows)
            shown.rows.push_back({row.time, row.event, row.result});
        for (const editor::PlayStep& step : preview.steps)
            shown.steps.push_back({step.atMs, step.text, step.row});
        ToPage(shown);
    }

    // The layout the browser's layout map types, suggested where it is not the one in force; a
    // definition that names none is the settings' (none kept: never chosen), where the page says so.
    void SuggestLayout(const std::vector<layouts::KeyCharacter>& keys) {
        // The result is kept in suggested_ even when no event follows, because ShowProperties
        // offers it as well. The event needs three things: a layout was found, it differs from the
        // one in force, and the definition names none of its own. A layout that the user has
        // chosen is thus not questioned.
        const definition::KeypadDefinition& definition = controller_.definition();
        const layouts::HostLayout& current = layouts::LayoutOrDefault(definition.Host_Keyboard_Layout);
        suggested_ = layouts::LayoutTyping(keys, &current);
        if (suggested_ && *suggested_ != current && definition.Host_Keyboard_Layout.empty())
            ToPage(page::LayoutSuggestionEvent{LayoutSuggestion(*suggested_, &current),
                                               Utf8(kChooseLayoutCaption)});
    }

    // ModalWindows
    void ShowProperties() override {
        namespace tools = editor::tools;
        tools::PropertiesModel model;
        page::PropertiesQuestion question;
        definition::KeypadDefinition& definition = controller_.definition();
        // The model draws nothing itself. It hands its values to this callback, which copies them
        // into the question for the page.
        model.Show(
            definition.globals, definition.Number_Of_Keys, definition.Host_Keyboard_Layout,
            [&](const tools::PropertiesShown& shown) {
                question.shown = {
                    shown.rollover,     shown.charPacingMs,    {shown.ledItems.begin(), shown.ledItems.end()},
                    shown.deviceButton, shown.led2And3Enabled, shown.hostLayout};
            });
        question.title = tools::kPropertiesTitle;
        const auto spin = [](const tools::SpinGroupText& text, int minimum, int maximum, int step) {
            return page::SpinText{Utf8(text.group.text),
                                  Utf8(text.question),
                                  Utf8(text.spin.name),
                                  Utf8(text.spin.text),
                                  minimum,
                                  maximum,
                                  step};
        };
        question.rollover =
            spin(tools::kRolloverGroup, tools::kRolloverMin, tools::kRolloverMax, tools::kRolloverStep);
        question.pacing = spin(tools::kPacingGroup, tools::kPacingMin, tools::kPacingMax, tools::kPacingStep);
        for (const tools::LedGroupText& group : tools::kLedGroups)
            question.ledGroups.emplace_back(group.group.text);
        for (const std::string_view name : tools::kLedFunctionNames)
            question.ledNames.emplace_back(name);
        question.ledNote = tools::kLedNote.text;
        question.deviceGroup = tools::kDeviceTypeGroup.text;
        for (const tools::DeviceTypeButtonText& button : tools::kDeviceTypeButtons)
            question.deviceTypes.push_back({Utf8(button.button.name), Utf8(button.button.text),
                                            Utf8(button.accessibleName), button.deviceType});
        question.mouseLabel = tools::kKeyboardMouseLabel.text;
        question.layoutGroup = {
            Utf8(tools::kHostLayoutGroup.group.name), Utf8(tools::kHostLayoutGroup.group.text),
            Utf8(tools::kHostLayoutGroup.question), Utf8(tools::kHostLayoutGroup.spin.name),
            Utf8(tools::kHostLayoutGroup.spin.text)};
        // The index of the suggested layout in the list, with -1 for none. It is taken before the
        // choice is pushed, when the size of the list equals the index the choice will get: the
        // third choice finds a size of 2.
        question.suggested = -1;
        for (const tools::LayoutChoice& choice : model.layoutChoices()) {
            if (suggested_ && choice.name == suggested_->name())
                question.suggested = static_cast<int>(question.layouts.size());
            question.layouts.push_back({choice.name, choice.text});
        }
        if (suggested_) question.suggestion = LayoutSuggestion(*suggested_, nullptr);
        question.useSuggestion = kUseLayoutCaption;
        question.ok = tools::kPropertiesOk.text;
        question.cancel = tools::kPropertiesCancel.text;
        const page::PropertiesAnswer answer = AskPage(question);
        // Returning here leaves the definition as it was. The number of LED entries is checked
        // because the answer comes from outside and the loop below reads it by index; a shorter
        // list would be read past its end.
        if (!answer.ok || answer.shown.ledItems.size() != 3) return;
        // The user worked on the page's copy, so the two things that are not plain values are
        // repeated on the model before Apply: that something was touched, and which device type
        // was picked. A type of 0 means that none was picked.
        if (answer.changed) model.MarkChanged();
        if (answer.deviceType != 0) model.SelectDeviceType(answer.deviceType);
        tools::PropertiesShown shown;
        shown.rollover = answer.shown.rollover;
        shown.charPacingMs = answer.shown.charPacingMs;
        for (std::size_t i = 0; i < shown.ledItems.size(); ++i)
            shown.ledItems[i] = answer.shown.ledItems[i];
        shown.deviceButton = answer.shown.deviceButton;
        shown.led2And3Enabled = answer.shown.led2And3Enabled;
        shown.hostLayout = answer.shown.hostLayout;
        // The two results go into variables first. Joined directly with ||, a change in the first
        // call would skip ApplyHostLayout and lose the new layout.
        const bool changed = model.Apply(shown, definition.globals);
        const bool layoutChanged = model.ApplyHostLayout(shown, definition.Host_Keyboard_Layout);
        if (changed || layoutChanged) controller_.SetModified();
    }
    void ShowAbout() override {
        namespace tools = editor::tools;
        AskPage(page::AboutQuestion{Utf8(tools::kAboutCaption), Utf8(tools::kAboutProduct),
                                    Utf8(tools::kAboutDescription), Utf8(tools::kAboutVersion),
                                    Utf8(tools::BuildDate()), tools::DocumentsAreaText(kPageDocumentsArea),
                                    "OK"});
    }
    // Has nothing to show, because WindowOf leaves the Shortcut button out of the tool bar.
    void ShowShortcut() override {}

    // After every command: the unsaved work for the page to keep, and the settings when they changed.
    void AfterCommand() {
        // Runs after each piece of work that ended without an exception. It compares the state
        // with what was last reported, so commands that change nothing, such as selecting a key,
        // cause no event here.
        const definition::KeypadDefinition& definition = controller_.definition();
        if (controller_.modified()) {
            // The definition is compared as file text, the same bytes the page would keep. The
            // scratch file is written in any case, while the event follows only for the first
            // change, a new text or a new file name.
            std::string text = WriteScratchDefinition(definition, kUnsavedFile);
            if (!keptModified_ || text != keptText_ || controller_.fileName() != keptName_) {
                keptModified_ = true;
                keptName_ = controller_.fileName();
                keptText_ = std::move(text);
                ToPage(page::UnsavedEvent{true, keptName_, kUnsavedFile.string()});
            }
        } else if (keptModified_) {
            // Reached once when modified work has been saved or replaced; the cleared flag keeps
            // later commands quiet. It also makes the next change count as new, even if its text
            // should equal an earlier one.
            keptModified_ = false;
            keptText_.clear();
            ToPage(page::UnsavedEvent{false, controller_.fileName(), {}});
        }
        // Nothing is written before Start has returned. Start itself already passes this test, and
        // because settingsKeys_ begins at 0, the first check after it writes the settings for a
        // definition with any number of keys above 0.
        if (started && (definition.Number_Of_Keys != settingsKeys_ ||
                        definition.Host_Keyboard_Layout != settingsLayout_)) {
            settingsKeys_ = definition.Number_Of_Keys;
            settingsLayout_ = definition.Host_Keyboard_Layout;
            controller_.WriteSettings();
            // Without a settings file there is nothing for the page to read, so no event is sent.
            if (!controller_.settingsFile().empty())
                ToPage(page::SettingsEvent{controller_.settingsFile().string()});
        }
    }

    // The amount as the codes use it, after EntryAmount, and not the raw position of the slider.
    int amount = editor::kInitialAmount;
    bool started = false;

private:
    // Any level other than 2 is taken as level 1, so the result fits the arrays of two entries
    // whatever number comes in.
    static std::size_t Index(int level) { return level == 2 ? 1 : 0; }

    // Must stay above controller_, which is given services_ while it is built: members are
    // constructed in the order of their declaration, not in that of the initialiser list.
    PageServices services_;
    EditorController controller_;
    // Kept on this side because the controller asks for the selection in the middle of its work
    // and needs the answer at once.
    std::array<editor::GridSelection, 2> selection_{};
    // The last event sent for each button, at index button - 1.
    std::array<page::KeypadKeyEvent, 2 * editor::kButtonsPerPanel> faces_{};
    bool keptModified_ = false;
    std::string keptText_;
    std::string keptName_;
    int settingsKeys_ = 0;
    std::string settingsLayout_;
    editor::LevelPreviewDisplay preview_;
    // Null until a layout map has arrived that matches a layout. ShowProperties then shows no
    // suggestion.
    const layouts::HostLayout* suggested_ = nullptr;
};

// The dialog is recognised by its address, since its title may be empty and other dialogs may hold
// equal values. The definition stands here because it needs the complete PageEditor.
bool PageServices::IsLabelsDialog(const platform::FileDialogState& dialog) {
    return editorPage && &dialog == &editorPage->controller().keycapLabelsDialog();
}

// An empty folder is ruled out first; otherwise it would equal a labels folder that has not been
// set, and ordinary examples would be taken for label templates.
bool PageServices::IsLabelsFolder(const fs::path& folder) {
    return editorPage && !folder.empty() && folder == editorPage->controller().labelsFolder();
}

// Copies the sheet block by block, label by label and line by line, with its order kept and all
// lengths changed to micrometres. The page receives finished positions and has no layout of its
// own to work out.
page::LabelSheetEvent LabelSheetOf(const editor::LabelSheet& sheet) {
    page::LabelSheetEvent shown;
    shown.fitText = editor::LabelFitText(sheet);
    shown.documentTitle = sheet.documentTitle;
    shown.title = RunOf(sheet.title);
    for (const editor::LabelBlock& block : sheet.blocks) {
        page::LabelBlock shownBlock{RunOf(block.heading), {}};
        for (const editor::KeyLabel& label : block.labels) {
            page::Label shownLabel{Micrometres(label.x), Micrometres(label.y), RunOf(label.number), {}};
            for (const editor::TextRun& line : label.lines)
                shownLabel.lines.push_back(RunOf(line));
            shownBlock.labels.push_back(std::move(shownLabel));
        }
        shown.blocks.push_back(std::move(shownBlock));
    }
    shown.labelUm = Micrometres(sheet.labelMm);
    shown.cutLineUm = Micrometres(sheet.cutLineMm);
    shown.pageWidthUm = Micrometres(sheet.pageWidthMm);
    shown.pageHeightUm = Micrometres(sheet.pageHeightMm);
    shown.marginUm = Micrometres(sheet.marginMm);
    return shown;
}

// The flash-drive way for a browser that cannot talk to keypads: the .bin beside the saved definition,
// with Keyferry's steps for copying it to the keypad's drive.
void ShowFlashDriveWay(const std::string& file) {
    page::FlashDriveQuestion question;
    question.guide = {downloader::kFlashDriveTitle,
                      downloader::kFlashDriveHeading,
                      {downloader::kFlashDriveSteps.begin(), downloader::kFlashDriveSteps.end()},
                      {}};
    for (const downloader::GuidePicture& picture : downloader::kFlashDrivePictures)
        question.guide.pictures.push_back({picture.name, picture.file, picture.description});
    question.note = kNoWebHidFlashDriveNote;
    question.save = kSaveBinCaption;
    question.done = downloader::kGuideDone;
    // The .bin path is derived from the saved definition's path. Only a file that exists is
    // offered: otherwise the two fields stay empty, and the steps are still shown without a file
    // to save. The error_code form gives false for an absent file instead of throwing.
    const fs::path bin = definition::BinPathFor(file);
    std::error_code error;
    if (fs::is_regular_file(bin, error)) {
        question.file = bin.string();
        question.saveAs = bin.filename().string();
    }
    AskPage(question);
}

// One command of the page, on the core's thread.
struct Commands {
    // std::visit needs a call operator for each alternative of page::Command, so a command added
    // to the schema also needs one here before this compiles. The member page does not hide the
    // namespace page: before :: the compiler looks only for namespaces and types.
    PageEditor& page;
    EditorController& controller;

    // Does nothing itself. Around has already built the editor and sent the window by the time the
    // command gets here, which is all that is wanted.
    void operator()(const page::ShowCommand&) const {}
    void operator()(const page::StartCommand& start) const {
        controller.Start(start.arguments);
        // Set only after Start has returned, so AfterCommand does not write settings before that.
        page.started = true;
    }
    void operator()(const page::ControlCommand& command) const {
        // The name is looked up in the tool bar, then in the help menu, then among the single
        // items below. A match calls the controller through the member pointer kept in the table.
        // Nameless tool bar entries are skipped, so an empty name cannot hit one of them.
        for (const editor::ToolBarButton& button : editor::kToolBarButtons)
            if (!button.name.empty() && button.name == command.name) return (controller.*button.command)();
        for (const editor::MenuItem& item : editor::kHelpMenu)
            if (item.name == command.name) return (controller.*item.command)();
        if (command.name == editor::kLabelTemplatesItem.name)
            return (controller.*editor::kLabelTemplatesItem.command)();
        if (command.name == editor::kCopyLinkName) return (*this)(page::ShareLinkCommand{});
        // An unknown name is an error and not ignored, unlike in the key menu: the exception
        // leaves the command and is shown by ShowEscape. The examples and recent buttons have no
        // case above, since they name menus for the page to open.
        throw std::runtime_error("The page asked for a command the editor does not have: " + command.name);
    }
    void operator()(const page::ChooseModelCommand& model) const { controller.ChooseModel(model.keys); }
    void operator()(const page::SelectKeyCommand& select) const {
        page.ShowKeyPressed(select.button);
        controller.SelectKey(select.button);
    }
    void operator()(const page::KeyMenuCommand& menu) const {
        page.ShowKeyPressed(menu.button);
        // The key is selected before its menu state is read, so the state describes the key whose
        // menu was asked for and not the one selected earlier.
        controller.SelectKey(menu.button);
        const editor::KeyMenuState state = controller.macro().keyOptions.MenuState();
        page::KeyMenuState shown{state.copyEnabled, state.pasteEnabled, {}, state.currentType};
        for (const editor::KeyTypeItem& item : editor::kKeyTypeItems)
            shown.typesEnabled.push_back(state.TypeEnabled(item.keyType));
        ToPage(page::KeyMenuEvent{menu.button, shown});
    }
    void operator()(const page::KeyMenuItemCommand& item) const {
        // The key types are tried first, then Copy and Paste. A name that matches none of them has
        // no effect.
        editor::KeyOptions& options = controller.macro().keyOptions;
        for (const editor::KeyTypeItem& type : editor::kKeyTypeItems)
            if (type.name == item.name) return options.SetKeyType(type.keyType);
        if (item.name == editor::kCopyKeyMacroItem.name) return options.CopyKeyMacro();
        if (item.name == editor::kPasteKeyMacroItem.name) return options.PasteKeyMacro();
    }
    void operator()(const page::KeyboardKeyCommand& key) const {
        editor::MacroEntry& entry = controller.macro().entry;
        // The light is not among the on-screen keys, so FindKeyboardKey would not be the place to
        // look for it; its key number comes from the control's name instead.
        if (key.name == editor::kCapsLockLightName) {
            entry.EnterKey(codes::KeyNumberForControl(editor::kCapsLockLightName).value_or(0));
            return;
        }
        const editor::OnScreenKey* found = FindKeyboardKey(key.name);
        if (!found) return;
        const int tag = editor::KeyTag(*found);
        // A modifier changes between down and up and stays that way for the keys that follow,
        // while any other key is entered at once.
        if (codes::FindModifierKeyByNumber(tag))
            entry.ToggleModifier(tag);
        else
            entry.EnterKey(tag);
    }
    void operator()(const page::CodeItemCommand& item) const {
        editor::MacroEntry& entry = controller.macro().entry;
        // The delay button carries no menu, so FindMenuItem could not find it and it must be
        // handled first. This relies on its staying the first entry of kCodeButtons.
        if (item.name == editor::kCodeButtons[0].name) {
            entry.EnterDelay();
            return;
        }
        const codes::CodeMenuItem* found = FindMenuItem(item.name);
        if (!found) return;
        const int tag = codes::TagOf(*found);
        // Mouse buttons and mouse moves have entry methods of their own. Items of the remaining
        // kinds, apart from TypeText, are entered by their number like a key.
        switch (found->kind) {
        case codes::CodeMenuKind::Mouse:
            entry.EnterMouseButton(tag);
            break;
        case codes::CodeMenuKind::MouseMove:
            entry.EnterMouseMove(tag);
            break;
        case codes::CodeMenuKind::TypeText:
            break; // the page opens its window
        default:
            entry.EnterKey(tag);
        }
    }
    void operator()(const page::AmountCommand& amount) const {
        // Must come before TrackBarChange: a ShowAmount that follows makes its hints from this
        // member and would otherwise describe the previous amount. The controller is given the raw
        // value, the member the converted one.
        page.amount = editor::EntryAmount(amount.value);
        controller.macro().entry.TrackBarChange(amount.value);
    }
    void operator()(const page::SwitchLevelCommand& level) const {
        controller.macro().grid.SwitchLevel(level.level);
    }
    void operator()(const page::RevealCodesCommand& reveal) const {
        controller.macro().grid.SetRevealCodes(reveal.level, reveal.on);
    }
    void operator()(const page::AutoRepeatCommand& repeat) const {
        controller.macro().grid.SetAutoRepeat(repeat.level, repeat.on);
    }
    void operator()(const page::MacroModeCommand& mode) const {
        controller.macro().grid.SetMacroMode(mode.level, mode.mode);
    }
    void operator()(const page::DescriptionCommand& description) const {
        controller.macro().grid.SetDescription(description.level, description.text);
    }
    void operator()(const page::DescriptionKeyCommand& key) const {
        // The key's text is left empty on purpose of the lookup: without it VirtualKeyOf goes by
        // the physical key alone, so a keypad key counts as its digit even while Num Lock is off.
        controller.macro().grid.DescriptionKeyDown(key.level, VirtualKeyOf(key.code, {}));
    }
    void operator()(const page::CellCommand& cell) const {
        // The selection is stored first, because CellChosen is told no cell and has to rely on the
        // stored one. A cell that was only moved to is recorded without being chosen.
        page.SetSelection(cell.level, {cell.row, cell.column});
        if (cell.chosen) controller.macro().grid.CellChosen();
    }
    void operator()(const page::CellDoubleClickCommand& cell) const {
        // EraseSelected gets only the level, so the cell that was double-clicked must be the
        // selected one by then.
        page.SetSelection(cell.level, {cell.row, cell.column});
        controller.macro().keyOptions.EraseSelected(cell.level);
    }
    void operator()(const page::EraseCommand& erase) const {
        if (erase.all)
            controller.macro().keyOptions.EraseAll(erase.level);
        else
            controller.macro().keyOptions.EraseSelected(erase.level);
    }
    void operator()(const page::GridKeyCommand& key) const {
        editor::MacroEntry& entry = controller.macro().entry;
        // Serves the Tab test and the releases. A press goes through GridKeyOf instead, which
        // prefers the character the layout made: without Ctrl the a key can arrive as a character
        // with key code 0, with Ctrl as a virtual key and no character.
        const int virtualKey = VirtualKeyOf(key.code, key.key);
        if (virtualKey == editor::kHostTabKey) {
            // Entered once, on the release, as the desktop editor does.
            if (!key.down) entry.FormKeyUp(virtualKey);
            return;
        }
        if (key.down) {
            const codes::HostKeyPress press = GridKeyOf(key.code, key.key, key.ctrl);
            entry.GridKeyDown(press.keyCode, press.character, key.alt);
        } else {
            entry.GridKeyUp(virtualKey);
        }
    }
    void operator()(const page::TypeTextCheckCommand& text) const {
        const std::u32string phrase = Utf32Of(text.text);
        const editor::TypeTextCheck check = controller.macro().entry.CheckTypeText(phrase);
        ToPage(page::TypeTextCheckEvent{editor::TypeTextStatus(check), check.Problem(),
                                        editor::TypeTextOkEnabled(phrase)});
    }
    void operator()(const page::TypeTextOkCommand& text) const {
        const editor::TypeTextOkResult result = controller.macro().entry.TypeTextOk(Utf32Of(text.text));
        // Without a selection to make, start and length are both sent as 0.
        ToPage(page::TypeTextDoneEvent{result.close, result.select ? result.select->start : 0,
                                       result.select ? result.select->length : 0});
    }
    void operator()(const page::OpenFileCommand& open) const {
        // Hands the file to the ordinary Open command, which finds it when it asks for a file to
        // open. What Open does around its dialog, such as asking about unsaved work, thus also
        // holds for a dropped file or an example.
        page.services().given = fs::path(open.path);
        controller.Open();
        // A file the controller did not take (it asked and was told Cancel) is no answer to the next Open.
        page.services().given.reset();
    }
    void operator()(const page::OpenUnsavedCommand& open) const {
        // The content comes from the kept copy at path, while fileName is the name the work had
        // before. The two differ, as the copy lies in the scratch folder.
        controller.OpenUnsaved(open.path, open.fileName);
    }
    void operator()(const page::OpenSharedCommand& open) const {
        // The empty title makes Ask use the editor's name. Any answer but Yes leaves the current
        // definition in place, as nothing has been opened yet.
        if (page.services().Ask(std::string(editor::kLinkQuestion), {}, platform::ConfirmButtons::YesNo) !=
            platform::Answer::Yes)
            return;
        // Opened as untitled, so the scratch path does not pass for the name of a file of the
        // user's.
        controller.OpenUnsaved(open.path, std::string(editor::kUntitled));
    }
    void operator()(const page::LayOutLabelsCommand& labels) const {
        editor::LabelSheetOptions options;
        // A size of 1 selects the small labels; any other number falls back to the large ones.
        options.size = labels.size == 1 ? editor::LabelSize::Small : editor::LabelSize::Large;
        options.bothLevels = labels.bothLevels;
        options.level = controller.currentLevel();
        options.fileName = controller.fileName();
        // The sheet is laid out and converted within one expression, so the temporary
        // CanvasMeasure exists until both are finished.
        ToPage(LabelSheetOf(editor::LayOutLabelSheet(controller.definition(), options, CanvasMeasure())));
    }
    void operator()(const page::ShareLinkCommand&) const {
        // Written from the definition in memory, so the link includes changes that have not been
        // saved. The event names the scratch file for the page to read, and the bare file name
        // beside it.
        WriteScratchDefinition(controller.definition(), kShareFile);
        ToPage(
            page::ShareLinkEvent{kShareFile.string(), fs::path(controller.fileName()).filename().string()});
    }
    void operator()(const page::FlashDriveCommand& drive) const { ShowFlashDriveWay(drive.file); }
    void operator()(const page::LayoutMapCommand& map) const {
        std::vector<layouts::KeyCharacter> keys;
        for (const page::KeyCharacter& key : map.keys) {
            // An entry is used only if the keyboard table knows its code and its text is exactly
            // one character after decoding; the others are skipped and the rest still counts. The
            // extended flag goes with the scan code, because two keys can share one scan code.
            const codes::PhysicalKey* physical = codes::FindKeyByWebCode(key.code);
            const std::u32string character = Utf32Of(key.character);
            if (physical && character.size() == 1)
                keys.push_back({{physical->scanCode, physical->extended}, character.front()});
        }
        page.SuggestLayout(keys);
    }
    // Tab moves the focus on: the modifiers held for it enter nothing, as a focus key on the desktop.
    void operator()(const page::LeaveGridCommand&) const { controller.macro().entry.TakeFocusKey(); }

    static std::u32string Utf32Of(const std::string& text) { return definition::DecodeUtf8(text); }
};

// Returns false when the schema does not recognise the command, leaving the reply to the caller.
// editorPage is used without a test, so this must run as work inside Around, which builds the
// editor first.
bool RunCommand(std::string_view name, const json::Value& payload, std::string&) {
    const std::optional<page::Command> command = page::ReadCommand(name, payload);
    if (!command) return false;
    std::visit(Commands{*editorPage, editorPage->controller()}, *command);
    return true;
}

// The first piece of work makes the window; after each, the page keeps what it must.
void Around(const std::function<void()>& work) {
    // The editor is built on first use and not while the module loads. The window event is sent
    // before the work runs, so the page knows its controls before events about their contents
    // arrive.
    if (!editorPage) {
        editorPage = new PageEditor();
        ToPage(WindowOf());
    }
    // Each command ends with "idle", also one that ends in the error box.
    struct Idle {
        // The destructor runs as Around is left, so on a normal end idle follows the events of
        // AfterCommand. When the work throws, AfterCommand is skipped, but idle is still sent
        // while the exception passes through.
        ~Idle() { ToPage(page::IdleEvent{}); }
    } idle;
    // The state is compared only after the work has finished, so a command with several steps is
    // reported with its final result.
    work();
    editorPage->AfterCommand();
}

// What escapes a command is shown as the desktop editor's toolkit shows an error.
void ShowEscape(const std::string& text) {
    // Waits for the user like other message boxes. The title is given here directly, since
    // PageServices::Show would need an editor to belong to.
    AskPage(page::MessageQuestion{text, "Error", platform::BoxIcon::Error});
}

// The value is not read; what counts is the call, made while the module initialises its globals.
// It only hands over functions, so no editor exists until the first piece of work reaches Around.
const bool registered = RegisterPage({page::kPage, true, RunCommand, ShowEscape, Around});

} // namespace

} // namespace keyloom::web
