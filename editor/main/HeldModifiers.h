#pragma once

#include "codes/ModifierState.h"

#include <array>
#include <cstddef>

namespace keyloom::editor {

// Which of the eight modifier keys the editor takes to be held down: set by host key presses and by the
// modifier toggle, so that the host's key repeat enters one press and a click and a host release pair up.
class HeldModifiers {
public:
    // Key numbers of the modifier keys; others are never held.
    bool IsHeld(int keyNumber) const {
        const auto i = IndexOf(keyNumber);
        return i < held_.size() && held_[i];
    }
    void Set(int keyNumber, bool held) {
        if (const auto i = IndexOf(keyNumber); i < held_.size()) held_[i] = held;
    }
    void SetFrom(codes::ModifierState state) {
        for (std::size_t i = 0; i < held_.size(); ++i)
            held_[i] = (state & codes::ModifierKeys[i].flag) != 0;
    }
    void Clear() { held_.fill(false); }
    bool Any() const {
        for (bool h : held_)
            if (h) return true;
        return false;
    }

private:
    static std::size_t IndexOf(int keyNumber) {
        for (std::size_t i = 0; i < codes::ModifierKeys.size(); ++i)
            if (codes::ModifierKeys[i].keyNumber == keyNumber) return i;
        return codes::ModifierKeys.size();
    }

    std::array<bool, codes::ModifierKeys.size()> held_{};
};

} // namespace keyloom::editor
