#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keyloom::definition {

inline constexpr int kMaxKeys = 48;
inline constexpr std::size_t kLevel1BufferSize = 221;
inline constexpr std::size_t kLevel2BufferSize = 112;
inline constexpr int kLevel1MaxBytes = 220; // Level 1 alone may take the room of both levels
inline constexpr int kSharedLevelMaxBytes = 111;
inline constexpr int kMaxShiftKeys = 2;
inline constexpr int kMaxToggleKeys = 2;

enum KeyType : std::int32_t { kNormalKey = 0, kLevelShift = 1, kLevelToggle = 2 };

// What the keypad tells the computer it is (USB_Device_Type); only the last one sends mouse codes.
enum DeviceType : std::int32_t {
    kBasicKeyboard = 3,
    kMultimediaKeyboard = 11,
    kMultimediaKeyboardMouse = 12
};

// The keypads the editor makes definitions for, by their key counts.
enum class Model : std::int32_t { Rk24 = 24, Rk48 = 48 };

constexpr int KeyCount(Model model) {
    return static_cast<int>(model);
}
// The model a key count means: 48 keys is the RK48, any other count the RK24.
constexpr Model ModelWithKeys(int numberOfKeys) {
    return numberOfKeys == KeyCount(Model::Rk48) ? Model::Rk48 : Model::Rk24;
}
constexpr std::string_view ModelName(Model model) {
    return model == Model::Rk48 ? "RK48" : "RK24";
}

struct GlobalParameters {
    std::int32_t Key_Roll_Over = 2;
    std::int32_t Character_Pacing = 1;
    std::int32_t LED_Function = 1;
    std::int32_t LED2_Function = 2;
    std::int32_t LED3_Function = 4;
    std::int32_t USB_Device_Type = kMultimediaKeyboard;

    friend bool operator==(const GlobalParameters&, const GlobalParameters&) = default;
};

struct KeyRecord {
    std::int32_t KeyType = kNormalKey;
    std::uint8_t L1_AutoRepeat = 1;
    std::uint8_t L2_AutoRepeat = 1;
    std::int32_t L1_MacroMode = 0;
    std::int32_t L2_MacroMode = 0;
    std::array<std::uint8_t, kLevel1BufferSize> Level_1_Codes{};
    std::array<std::uint8_t, kLevel2BufferSize> Level_2_Codes{};
    std::string Level_1_Name; // UTF-8
    std::string Level_2_Name;

    // level is 1 or 2.
    std::span<std::uint8_t> Codes(int level);
    std::span<const std::uint8_t> Codes(int level) const;
    // Bytes before the first zero.
    int Length(int level) const;
    // The room rules: how many bytes the level may hold, worked out from both levels as they are now.
    int Room(int level) const;
    bool CanAdd(int level, int count) const { return Length(level) + count <= Room(level); }
    // Clears the whole buffer, then writes the bytes (cut at the buffer's last byte, which stays zero).
    void SetCodes(int level, std::span<const std::uint8_t> bytes);
    std::int32_t& MacroMode(int level) { return level == 2 ? L2_MacroMode : L1_MacroMode; }
    std::uint8_t& AutoRepeat(int level) { return level == 2 ? L2_AutoRepeat : L1_AutoRepeat; }
    std::string& Name(int level) { return level == 2 ? Level_2_Name : Level_1_Name; }

    friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

class KeypadDefinition {
public:
    std::int32_t Number_Of_Keys = 24;
    GlobalParameters globals;
    std::array<KeyRecord, kMaxKeys> keys;
    // The keyboard layout of the computer the keypad is for, by xkeyboard-config's name ("de",
    // "ch(fr)"); empty when none was named, which is the US layout. Not part of the flash image.
    std::string Host_Keyboard_Layout;

    // New contents: globals and all 48 records as a new definition has them; the model and the host
    // layout stay.
    void Clear();
    // Sets the model only; records past the model's last key are kept for a later switch back.
    void SetModel(Model model) { Number_Of_Keys = KeyCount(model); }
    void SetModel(int numberOfKeys) { SetModel(ModelWithKeys(numberOfKeys)); }
    Model model() const { return ModelWithKeys(Number_Of_Keys); }
    // How many keys of the given type the definition has, among all 48 records.
    int CountKeysOfType(std::int32_t type) const;

    friend bool operator==(const KeypadDefinition&, const KeypadDefinition&) = default;
};

// Where key index lies on the keypad of the given model: row from the top, column from the left.
struct KeyPosition {
    int row;
    int column;
};
// Any model other than 48 is laid out as the RK24.
KeyPosition PositionOfKey(int numberOfKeys, int keyIndex);
// -1 when the row or column lies off the keypad.
int KeyAtPosition(int numberOfKeys, int row, int column);

} // namespace keyloom::definition
