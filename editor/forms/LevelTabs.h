#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace keyloom::editor::forms {

class LengthBar;
class MacroGridWidget;

// The controls of one level's tab.
struct LevelControls {
    QWidget* tab = nullptr;
    MacroGridWidget* grid = nullptr;
    QLabel* header = nullptr;
    QLabel* length = nullptr;
    LengthBar* bar = nullptr;
    QLineEdit* description = nullptr;
    QComboBox* mode = nullptr;
    QCheckBox* autoRepeat = nullptr;
    QCheckBox* revealCodes = nullptr;
    QPushButton* eraseSelected = nullptr;
    QPushButton* eraseAll = nullptr;
};

// What the level controls run; each gets the level (1 or 2) of its control.
struct LevelHandlers {
    std::function<void(int)> tabClick;
    std::function<void(int, bool)> revealCodesChange;
    std::function<void(int, bool)> autoRepeatChange;
    std::function<void(int, int)> macroModeChange;
    std::function<void(int, const std::string&)> descriptionKeyUp;
    std::function<void(int, int)> descriptionKeyDown; // the Windows key code of the key
    std::function<void(int)> gridClick;
    std::function<void(int)> gridDoubleClick;
    std::function<void(int)> eraseSelected;
    std::function<void(int)> eraseAll;
};

// TabControl1 with a tab per level: the grid, header, length line and bar, description, mode,
// auto-repeat and Reveal Codes, and the erase buttons.
class LevelTabs : public QObject {
    Q_OBJECT

public:
    LevelTabs(QWidget* parent, LevelHandlers handlers);

    LevelControls& Level(int level) { return levels_[level == 2 ? 1 : 0]; }
    // Makes the level's tab the active one without running its click handler.
    void ShowLevel(int level);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLevel(int level);
    void PlacePage(LevelControls& controls);

    LevelHandlers handlers_;
    QTabWidget* tabControl_ = nullptr;
    std::array<LevelControls, 2> levels_{};
};

} // namespace keyloom::editor::forms
