#pragma once

#include "editor/main/LevelPreview.h"

#include <QElapsedTimer>
#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace keyloom::editor::forms {

// What the computer receives from the shown key and level: the text, the timeline with its total and
// the warnings, as the core words them; Play types the text into its box at the keypad's pace.
class PreviewPanel : public QFrame {
    Q_OBJECT

public:
    explicit PreviewPanel(QWidget* parent = nullptr);

    // A preview other than the one shown replaces it, and ends a Play.
    void Show(const editor::LevelPreviewDisplay& preview);
    bool playing() const { return playing_; }

private:
    void onPlayClicked();
    void StartPlay();
    void StopPlay();
    // Play's caption, shortcut, hint and name for the state.
    void ShowPlaying(bool playing);
    // Shows every step that is due and waits for the next.
    void PlayDue();

    editor::LevelPreviewDisplay shown_;
    QLabel* header_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* play_ = nullptr;
    QLabel* time_ = nullptr;
    QTreeWidget* timeline_ = nullptr;
    QPlainTextEdit* warnings_ = nullptr;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;
    bool playing_ = false;
    std::size_t nextStep_ = 0;
};

} // namespace keyloom::editor::forms
