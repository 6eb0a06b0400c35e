#pragma once

#include "codes/ModifierState.h"
#include "editor/main/OnScreenKeyboardLayout.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

namespace keyloom::editor::forms {

// The on-screen PC keyboard: every key a button named after its control, with its caption and its key
// number in the dynamic property "Tag". Keys that typing cannot enter are drawn shaded.
class OnScreenKeyboard : public QObject {
    Q_OBJECT

public:
    // Builds the keys into parent. keyboardClick gets the Tag of a clicked key, modifierClick the key
    // number of a clicked modifier key.
    OnScreenKeyboard(QWidget* parent, std::function<void(int)> keyboardClick,
                     std::function<void(int)> modifierClick);

    // The down or up pictures of the eight modifier keys and the colour of ledCapsLock.
    void ShowModifiers(codes::ModifierState state);
    // The captions, names and hints of the keys for the layout of the computer the keypad is for.
    void ShowHostLayout(const layouts::HostLayout& layout);

private:
    struct PictureKey {
        QAbstractButton* key;
        QLabel* down;
        QLabel* up;
    };
    struct ModifierPicture {
        codes::ModifierState flag;
        QPushButton* key; // checked while the modifier is down, for screen readers
        QLabel* down;
        QLabel* up;
    };

    PictureKey AddPictures(QPushButton* key, const editor::KeyPictures& pictures);
    // The press pictures: mouse down shows the pressed one, mouse up the other.
    static void ShowPressed(const PictureKey& key, bool pressed);

    std::vector<std::pair<const editor::OnScreenKey*, QPushButton*>> keys_;
    std::vector<ModifierPicture> modifierPictures_;
    QPushButton* ledCapsLock_ = nullptr;
    std::uint32_t capsColour_ = 0;
    codes::ModifierState shown_ = codes::modifier::None;
};

} // namespace keyloom::editor::forms
