#include "editor/tools/PropertiesModel.h"

#include "layouts/HostLayout.h"

#include <algorithm>
#include <cstdint>

namespace keyloom::editor::tools {

namespace {

// As a list box shows an index: an index past the items selects nothing.
int ItemIndexOf(std::int32_t stored) {
    return stored >= 0 && stored < static_cast<int>(kLedFunctionNames.size()) ? stored : -1;
}

int DeviceButtonOf(std::int32_t stored) {
    if (stored == kBasicKeyboard || stored == kMultimediaKeyboardMouse) return stored;
    return kMultimediaKeyboard;
}

// The layout a name puts in force: the US layout for none; nothing for a name the tables do not have.
const layouts::HostLayout* LayoutInForce(std::string_view name) {
    return name.empty() ? &layouts::DefaultLayout() : layouts::FindLayout(name);
}

} // namespace

std::vector<LayoutChoice> LayoutChoices(std::string_view current) {
    std::vector<LayoutChoice> choices;
    for (const layouts::HostLayout& layout : layouts::Layouts())
        choices.push_back({std::string(layout.name()), std::string(layout.description())});
    std::sort(choices.begin(), choices.end(),
              [](const LayoutChoice& a, const LayoutChoice& b) { return a.text < b.text; });
    if (!LayoutInForce(current))
        choices.insert(choices.begin(), {std::string(current), std::string(current) + " (not known here)"});
    return choices;
}

void PropertiesModel::Show(const definition::GlobalParameters& globals, int numberOfKeys,
                           std::string_view hostLayout,
                           const std::function<void(const PropertiesShown&)>& fill) {
    loading_ = true;
    changed_ = false;
    PropertiesShown shown;
    // The spin boxes clamp what they cannot show; the 64-bit product keeps a huge stored value sane.
    shown.rollover = std::clamp(globals.Key_Roll_Over, kRolloverMin, kRolloverMax);
    shown.charPacingMs = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{globals.Character_Pacing} * 2, kPacingMin, kPacingMax));
    loadedLeds_ = {globals.LED_Function, globals.LED2_Function, globals.LED3_Function};
    for (std::size_t i = 0; i < loadedLeds_.size(); ++i)
        shown.ledItems[i] = ItemIndexOf(loadedLeds_[i]);
    shown.led2And3Enabled = numberOfKeys == 48;
    chosenDeviceType_ = globals.USB_Device_Type;
    shown.deviceButton = DeviceButtonOf(globals.USB_Device_Type);
    layoutChoices_ = LayoutChoices(hostLayout);
    const layouts::HostLayout* inForce = LayoutInForce(hostLayout);
    const std::string_view shownName = inForce ? inForce->name() : hostLayout;
    const auto found =
        std::find_if(layoutChoices_.begin(), layoutChoices_.end(),
                     [shownName](const LayoutChoice& choice) { return choice.name == shownName; });
    shown.hostLayout = static_cast<int>(found - layoutChoices_.begin());
    if (fill) fill(shown);
    loading_ = false;
}

void PropertiesModel::MarkChanged() {
    if (!loading_) changed_ = true;
}

void PropertiesModel::ChooseDeviceType(int tag) {
    if (tag == chosenDeviceType_) return;
    chosenDeviceType_ = tag;
    changed_ = true;
}

void PropertiesModel::SelectDeviceType(int tag) {
    if (!loading_) ChooseDeviceType(tag);
}

void PropertiesModel::ChooseKeyboardMouse() {
    ChooseDeviceType(kMultimediaKeyboardMouse);
}

bool PropertiesModel::Apply(const PropertiesShown& current, definition::GlobalParameters& globals) const {
    if (!changed_) return false;
    globals.Key_Roll_Over = current.rollover;
    globals.Character_Pacing = current.charPacingMs / 2;
    // A list box left without a selection (its stored value named no item) keeps that value rather
    // than storing -1.
    auto led = [&](std::size_t i) { return current.ledItems[i] >= 0 ? current.ledItems[i] : loadedLeds_[i]; };
    globals.LED_Function = led(0);
    globals.LED2_Function = led(1);
    globals.LED3_Function = led(2);
    globals.USB_Device_Type = chosenDeviceType_;
    return true;
}

bool PropertiesModel::ApplyHostLayout(const PropertiesShown& current, std::string& hostLayout) const {
    if (current.hostLayout < 0 || current.hostLayout >= static_cast<int>(layoutChoices_.size())) return false;
    const std::string& chosen = layoutChoices_[static_cast<std::size_t>(current.hostLayout)].name;
    const layouts::HostLayout* before = LayoutInForce(hostLayout);
    const layouts::HostLayout* after = LayoutInForce(chosen);
    // "us" for none named changes nothing the computer gets, nor the file.
    if (chosen == hostLayout || (before && after && *before == *after)) return false;
    hostLayout = chosen;
    return true;
}

} // namespace keyloom::editor::tools
