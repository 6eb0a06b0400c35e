// Plays the editing cases of a table (tests/data/editor-steps.json) on the native core, calling it as the
// desktop editor's controls do, and writes what each case saves: CASE.ckd and CASE.bin in OUT_DIR. The
// browser test plays the same table in the editor's page and compares the files byte for byte.
//   keyloom-editor-steps TABLE OUT_DIR
#include "tests/editor/ScriptedPlatform.h"

#include "codes/CodeMenus.h"
#include "codes/KeyNumberTable.h"
#include "codes/KeyboardTable.h"
#include "codes/ModifierState.h"
#include "definition/FlashImage.h"
#include "definition/TextCodec.h"
#include "editor/main/CodeButtonLayout.h"
#include "editor/main/KeyOptions.h"
#include "editor/main/LevelPreview.h"
#include "editor/main/OnScreenKeyboardLayout.h"
#include "editor/tools/PropertiesModel.h"
#include "web/bridge/Json.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using keyloom::web::json::Value;
using namespace keyloom;

// Ends the whole run with exit code 1 at the first problem, so a bad table or a failed save cannot
// pass for a finished run. std::exit does not unwind the stack: a case that stops here leaves its
// work folder on disk. Because the function never returns, the code after a failed check may use
// the pointer or item without testing it again.
[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "keyloom-editor-steps: " << why << "\n";
    std::exit(1);
}

// A step is an array whose item 0 is the kind and whose operands start at 1, as in ["key", 5]. The
// reference points into the parsed table, which main keeps until the last case is done, so callers
// may hold on to it.
const std::string& Text(const Value& step, std::size_t at) {
    if (at >= step.items.size() || step.items[at].kind != Value::Kind::String) Fail("a step needs a text");
    return step.items[at].text;
}
// Nothing is converted between kinds: "3" in quotes ends the run instead of being read as 3.
int Number(const Value& step, std::size_t at) {
    if (at >= step.items.size() || step.items[at].kind != Value::Kind::Number) Fail("a step needs a number");
    return static_cast<int>(step.items[at].number);
}
bool Flag(const Value& step, std::size_t at) {
    if (at >= step.items.size() || step.items[at].kind != Value::Kind::Bool)
        Fail("a step needs true or false");
    return step.items[at].boolean;
}
// A value the step sets, or what the dialog shows when the step leaves it.
template <typename T> T Member(const Value& object, std::string_view name, const T& shown) {
    T value = shown;
    web::json::ReadMember(object, name, value);
    return value;
}

// The table names a pressed key by the browser's code for it, while the entry methods take a
// virtual key. An unknown code ends the run, so a misspelled step cannot quietly press nothing.
int VirtualKeyOfCode(const std::string& code) {
    const codes::PhysicalKey* key = codes::FindKeyByWebCode(code);
    if (!key) Fail("no key " + code);
    return key->virtualKey;
}

// A code menu's item, and what choosing it does, as the desktop's code buttons dispatch it.
void ChooseMenuItem(editor::MacroEntry& entry, const std::string& button, const std::string& name) {
    // Spans let one loop walk both button arrays whatever their lengths. The first item whose
    // button name and own name both match is the one chosen.
    for (const auto& buttons : {std::span<const editor::CodeButton>(editor::kCodeButtons),
                                std::span<const editor::CodeButton>(editor::kLedButtons)})
        for (const editor::CodeButton& code : buttons) {
            if (code.name != button) continue;
            for (const codes::CodeMenuItem& item : editor::MenuItems(code.menu)) {
                // An item may have no name, and that test has to come before the comparison.
                if (!item.name || item.name != name) continue;
                // The kind decides what the tag means: a mouse button, a mouse move or, for every
                // other kind, a key number.
                const int tag = codes::TagOf(item);
                if (item.kind == codes::CodeMenuKind::Mouse)
                    entry.EnterMouseButton(tag);
                else if (item.kind == codes::CodeMenuKind::MouseMove)
                    entry.EnterMouseMove(tag);
                else
                    entry.EnterKey(tag);
                return;
            }
        }
    // Reached when the button is unknown and also when the button exists but its menu lacks the
    // item.
    Fail("no menu item " + button + " " + name);
}

// A click on a modifier toggles it, and a click on another key enters it. The Caps Lock light is
// excepted by name, so it is entered as a key even if its number is found among the modifiers. A
// control without a key number is folded into 0 and fails like an unknown name.
void ClickKeyboardKey(editor::MacroEntry& entry, const std::string& name) {
    const int tag = codes::KeyNumberForControl(name).value_or(0);
    if (tag == 0) Fail("no key " + name);
    if (name != editor::kCapsLockLightName && codes::FindModifierKeyByNumber(tag))
        entry.ToggleModifier(tag);
    else
        entry.EnterKey(tag);
}

// No return is needed after the loop, since Fail does not come back.
int KeyTypeOfItem(const std::string& name) {
    for (const editor::KeyTypeItem& item : editor::kKeyTypeItems)
        if (item.name == name) return item.keyType;
    Fail("no key type " + name);
}

// Overwriting lets a second run into the same OUT_DIR replace the earlier results. The error_code
// form is used so that a failure names the source file and the reason, for instance when a save
// wrote nothing.
void Copy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) Fail("cannot copy " + from.string() + ": " + error.message());
}

// Plays one case with its own folder, platform and controller, so no state passes from one case to
// the next. The steps share that controller and run in table order. A second saveAs in a case
// replaces the result of the first, because both are copied to the same two names.
void PlayCase(const Value& entry, const fs::path& out) {
    std::string name;
    if (!web::json::ReadMember(entry, "name", name)) Fail("a case needs a name");
    const Value* steps = entry.Find("steps");
    if (!steps || steps->kind != Value::Kind::Array) Fail("a case needs steps");
    const fs::path root = out / ("work-" + name);
    // A run that ended in Fail leaves its folder behind. Clearing it first keeps old documents out
    // of this run.
    fs::remove_all(root);
    fs::create_directories(root / "docs");
    editor::test::ScriptedPlatform fake;
    // All three places are one folder inside the case's own work folder, so the result does not
    // depend on the folders of the machine.
    fake.userDocuments = fake.sharedDocuments = fake.desktop = root / "docs";
    editor::EditorController controller(fake, fake.platform(), fake,
                                        platform::ProgramFolders{root / "program", root / "program", ""});
    controller.Start({});
    editor::MacroEditor& macro = controller.macro();
    bool saved = false;

    for (std::size_t i = 0; i < steps->items.size(); ++i) {
        const Value& step = steps->items[i];
        const std::string& kind = Text(step, 0);
        // The answers to what this step asks follow it.
        for (std::size_t next = i + 1; next < steps->items.size() && Text(steps->items[next], 0) == "answer";
             ++next) {
            // Queued before the step itself runs, because a question comes up inside the
            // controller call further down. With ["new"], ["answer", "no"], the "no" is already
            // waiting when New is called.
            const std::string& answer = Text(steps->items[next], 1);
            if (answer == "yes") fake.answers.push_back(platform::Answer::Yes);
            if (answer == "no") fake.answers.push_back(platform::Answer::No);
            if (answer == "cancel") fake.answers.push_back(platform::Answer::Cancel);
        }
        // The key selected before this step acts. Only autoRepeat and mode read it, and neither
        // changes the selection first; a step that calls SelectKey must not go on to use this
        // reference.
        definition::KeyRecord& key =
            controller.definition().keys[static_cast<std::size_t>(controller.selectedKey())];
        // Nothing is left to do here, as the loop above has queued the answer. The empty branch
        // keeps the kind from ending in the failure for unknown steps.
        if (kind == "answer") {
        } else if (kind == "model") {
            controller.ChooseModel(Number(step, 1));
        } else if (kind == "key") {
            controller.SelectKey(Number(step, 1));
        } else if (kind == "click") {
            ClickKeyboardKey(macro.entry, Text(step, 1));
        } else if (kind == "type") {
            // Typed text comes in as characters with virtual key 0. A "press" step is the
            // opposite: a virtual key with character 0.
            for (const char32_t character : definition::DecodeUtf8(Text(step, 1)))
                macro.entry.GridKeyDown(0, character);
        } else if (kind == "press") {
            const int virtualKey = VirtualKeyOfCode(Text(step, 1));
            // With "down" or "up" only that half is played, so a key can be held over other steps:
            // press it "down", play the steps between, then press it "up".
            const std::string how = step.items.size() > 2 ? Text(step, 2) : "both";
            if (how != "up") macro.entry.GridKeyDown(virtualKey, 0);
            if (how != "down") macro.entry.GridKeyUp(virtualKey);
        } else if (kind == "menu") {
            ChooseMenuItem(macro.entry, Text(step, 1), Text(step, 2));
        } else if (kind == "delay") {
            macro.entry.EnterDelay();
        } else if (kind == "amount") {
            macro.entry.TrackBarChange(Number(step, 1));
        } else if (kind == "level") {
            macro.grid.SwitchLevel(Number(step, 1));
        } else if (kind == "keyType") {
            // SetKeyType takes no key, so the selection has to be made first. The same holds for
            // copy and paste below.
            controller.SelectKey(Number(step, 1));
            macro.keyOptions.SetKeyType(KeyTypeOfItem(Text(step, 2)));
        } else if (kind == "copy" || kind == "paste") {
            controller.SelectKey(Number(step, 1));
            if (kind == "copy")
                macro.keyOptions.CopyKeyMacro();
            else
                macro.keyOptions.PasteKeyMacro();
        } else if (kind == "cell") {
            // CellChosen takes no cell either: the selection must stand in the platform before the
            // grid is told of it.
            fake.SetSelection(Number(step, 1), editor::GridSelection::OfCell(Number(step, 2)));
            macro.grid.CellChosen();
        } else if (kind == "erase") {
            // True erases everything, false only what is selected.
            if (Flag(step, 2))
                macro.keyOptions.EraseAll(Number(step, 1));
            else
                macro.keyOptions.EraseSelected(Number(step, 1));
        } else if (kind == "autoRepeat") {
            const int level = Number(step, 1);
            const bool on = Flag(step, 2);
            // A check box changes only when it is clicked into the other state.
            if ((level == 2 ? key.L2_AutoRepeat : key.L1_AutoRepeat) != (on ? 1 : 0))
                macro.grid.SetAutoRepeat(level, on);
        } else if (kind == "mode") {
            const int level = Number(step, 1);
            const int mode = Number(step, 2);
            // As with autoRepeat, the setter is called only for a value other than the one the
            // record holds. Any level but 2 reads the L1 field.
            if ((level == 2 ? key.L2_MacroMode : key.L1_MacroMode) != mode)
                macro.grid.SetMacroMode(level, mode);
        } else if (kind == "description") {
            macro.grid.SetDescription(Number(step, 1), Text(step, 2));
        } else if (kind == "undo") {
            controller.Undo();
        } else if (kind == "redo") {
            controller.Redo();
        } else if (kind == "typeText") {
            macro.entry.TypeTextOk(definition::DecodeUtf8(Text(step, 1)));
        } else if (kind == "properties") {
            if (step.items.size() < 2 || step.items[1].kind != Value::Kind::Object)
                Fail("properties need values");
            const Value& wanted = step.items[1];
            // Plays the properties dialog from opening to OK. It must be in place before
            // controller.Properties() is called below.
            fake.onProperties = [&] {
                namespace tools = editor::tools;
                tools::PropertiesModel model;
                tools::PropertiesShown shown;
                definition::KeypadDefinition& definition = controller.definition();
                // The model hands its values to the callback. The copy in shown stays as the
                // baseline, and the edits go into now.
                model.Show(definition.globals, definition.Number_Of_Keys, definition.Host_Keyboard_Layout,
                           [&](const tools::PropertiesShown& values) { shown = values; });
                tools::PropertiesShown now = shown;
                now.rollover = Member(wanted, "rollover", shown.rollover);
                now.charPacingMs = Member(wanted, "charPacingMs", shown.charPacingMs);
                const Value* leds = wanted.Find("leds");
                // LED values go by position. A shorter list leaves the remaining items as shown,
                // and surplus values are ignored.
                for (std::size_t l = 0; leds && l < now.ledItems.size() && l < leds->items.size(); ++l)
                    now.ledItems[l] = static_cast<int>(leds->items[l].number);
                // The device type is left out of this comparison because it reaches the model by
                // its own call, SelectDeviceType.
                if (now.rollover != shown.rollover || now.charPacingMs != shown.charPacingMs ||
                    now.ledItems != shown.ledItems)
                    model.MarkChanged();
                const int deviceType = Member(wanted, "deviceType", shown.deviceButton);
                if (deviceType != shown.deviceButton) model.SelectDeviceType(deviceType);
                now.deviceButton = deviceType;
                // The table gives the layout by name, and the dialog wants its position among the
                // model's choices. A name that is not among them leaves hostLayout as shown.
                const std::string layout = Member(wanted, "layout", std::string());
                const auto& choices = model.layoutChoices();
                for (std::size_t at = 0; at < choices.size(); ++at)
                    if (choices[at].name == layout) now.hostLayout = static_cast<int>(at);
                // Both calls are made before the results are joined. Written as one condition with
                // ||, a change in the first would skip the second, and the layout would not be
                // applied.
                const bool changed = model.Apply(now, definition.globals);
                const bool layoutChanged = model.ApplyHostLayout(now, definition.Host_Keyboard_Layout);
                if (changed || layoutChanged) controller.SetModified();
            };
            controller.Properties();
        } else if (kind == "preview") {
            // The key and level shown, and what the computer receives from them; the page compares its
            // preview with keyloom preview's of the saved file.
            controller.SelectKey(Number(step, 1));
            macro.grid.SwitchLevel(Number(step, 2));
            // Keys count from 1 in the table and for SelectKey but from 0 here, so key 5 is index
            // 4. The level is passed unchanged.
            const editor::LevelPreviewDisplay preview =
                editor::PreviewOfLevel(controller.definition(), Number(step, 1) - 1, Number(step, 2));
            if (preview.text != Text(step, 3))
                Fail(name + ": the preview types \"" + preview.text + "\", not \"" + Text(step, 3) + "\"");
        } else if (kind == "new") {
            controller.New();
        } else if (kind == "saveAs") {
            const fs::path file = root / Text(step, 1);
            // The path has to be queued before SaveAs asks for one. The copies take the case's
            // name whatever file name the step used, and a save that left no file is noticed when
            // Copy fails.
            fake.files.push_back(file);
            controller.SaveAs();
            Copy(file, out / (name + ".ckd"));
            Copy(definition::BinPathFor(file), out / (name + ".bin"));
            saved = true;
        } else {
            Fail("no step " + kind);
        }
    }
    // Without this check a case lacking a saveAs step would end quietly with no files to compare.
    if (!saved) Fail(name + " saves nothing");
    fs::remove_all(root);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: keyloom-editor-steps TABLE OUT_DIR");
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives an empty text, which Parse refuses, so a wrong path also
    // ends in the "holds no cases" message.
    const std::optional<Value> table = web::json::Parse(text.str());
    const Value* cases = table ? table->Find("cases") : nullptr;
    if (!cases || cases->kind != Value::Kind::Array) Fail(std::string(argv[1]) + " holds no cases");
    fs::create_directories(argv[2]);
    // Exceptions, such as those the filesystem calls throw, end with the same prefix and exit code
    // as a failed step.
    try {
        for (const Value& entry : cases->items)
            PlayCase(entry, argv[2]);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    return 0;
}
