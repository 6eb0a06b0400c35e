#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace keyloom::viewer {

// A comment column text built at compile time: the label alone, or the label padded with blanks to
// 12 columns followed by the name of its VK_ constant.
class ViewerComment {
public:
    constexpr ViewerComment() = default;
    constexpr ViewerComment(std::string_view label, std::string_view vkName = {}) {
        Append(label);
        if (!vkName.empty()) {
            while (size_ < kLabelWidth)
                text_[size_++] = ' ';
            Append(vkName);
        }
    }
    constexpr std::string_view text() const { return {text_.data(), size_}; }

private:
    static constexpr std::size_t kLabelWidth = 12;
    constexpr void Append(std::string_view s) {
        for (char c : s)
            text_[size_++] = c; // an over-long literal fails to compile
    }
    std::array<char, 32> text_{};
    std::size_t size_ = 0;
};

// One row of ViewerScanTable: what a key without the extended flag shows.
struct ViewerScanRow {
    std::string_view atText;
    ViewerComment comment;
    std::string_view shifted; // the character with Shift (or Caps Lock); empty when the key has none
};

// One row of ViewerExtendedTable: a key reported with the extended flag.
struct ViewerExtendedRow {
    std::uint8_t scanCode;
    std::string_view makeText;
    std::string_view breakText;
    ViewerComment comment;
};

// One pair of ViewerMediaFallback: a media key's virtual key and the scan code of its extended row.
struct ViewerMediaPair {
    std::uint16_t virtualKey;
    std::uint8_t scanCode;
};

struct ViewerMouseRow {
    std::string_view atText;
    std::string_view comment;
};

inline constexpr std::size_t kViewerScanRows = 127;    // set-1 scan codes 0x00 to 0x7E
inline constexpr std::size_t kViewerExtendedRows = 50; // searched in order
inline constexpr std::size_t kViewerMediaPairs = 18;   // virtual keys 0xA6 to 0xB7
inline constexpr std::size_t kViewerMouseRows = 29;    // indexes 0 to 28

// Row indexes of ViewerMouseTable that the formatter picks by rule rather than by message.
enum ViewerMouseRowIndex : std::size_t {
    kMouseRowUnmatched = 0,
    kMouseRowRevDown = 17,
    kMouseRowRevUp = 18,
    kMouseRowRevDblClick = 19,
    kMouseRowFwdDown = 20,
    kMouseRowFwdUp = 21,
    kMouseRowFwdDblClick = 22,
    kMouseRowWheelForward = 27,
    kMouseRowWheelBack = 28,
};

extern const std::array<ViewerScanRow, kViewerScanRows> ViewerScanTable;
extern const std::array<ViewerExtendedRow, kViewerExtendedRows> ViewerExtendedTable;
extern const std::array<ViewerMediaPair, kViewerMediaPairs> ViewerMediaFallback;
extern const std::array<ViewerMouseRow, kViewerMouseRows> ViewerMouseTable;

} // namespace keyloom::viewer
