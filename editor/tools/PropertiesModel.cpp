#include "editor/tools/PropertiesModel.h"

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

} // namespace

void PropertiesModel::Show(const definition::GlobalParameters& globals, int numberOfKeys,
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

} // namespace keyloom::editor::tools
