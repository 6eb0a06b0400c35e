#include "editor/forms/PreviewPanel.h"

#include "editor/main/LevelTexts.h"
#include "platform/AccessibleKinds.h"
#include "platform/WidgetNaming.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace keyloom::editor::forms {

namespace {

using platform::FromUtf8;
using platform::Named;

constexpr int kTextLines = 4;
constexpr int kWarningLines = 5;

// The boxes frame the focus as the grid does; the last rule wins over the warnings' own border.
constexpr const char* kStyle = R"(
#lblPreviewHeader { color: #4a5664; }
#memoPreviewText, #listboxTimeline, #memoPreviewWarnings { border: 2px solid #c9d1d9; }
#memoPreviewWarnings[warned="true"] { background: #fff4d6; border-color: #e0b54a; }
#memoPreviewWarnings[warned="false"] { color: #4a5664; }
#memoPreviewText:focus, #listboxTimeline:focus, #memoPreviewWarnings:focus { border-color: #1565c0; }
)";

QLabel* Label(std::string_view text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(FromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

// A read-only box that a click does not take the focus to, so that typing goes on into the grid; Tab
// reaches it, and its text can be read and selected from the keyboard.
QPlainTextEdit* ReadOnlyBox(std::string_view name, std::string_view accessibleName, int lines,
                            QWidget* parent) {
    auto* box = Named(new QPlainTextEdit(parent), FromUtf8(name), FromUtf8(accessibleName));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFocusPolicy(Qt::TabFocus);
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * lines + 2 * box->frameWidth() + 8);
    return box;
}

} // namespace

PreviewPanel::PreviewPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(FromUtf8(editor::kPreviewPanelName));
    platform::SetAccessibleKind(this, platform::AccessibleKind::Grouping);
    setAccessibleName(FromUtf8(editor::kPreviewAccessibleName));
    setStyleSheet(QString::fromLatin1(kStyle));

    auto* title = new QLabel(FromUtf8(editor::kPreviewTitle), this);
    QFont bigger = title->font();
    bigger.setBold(true);
    title->setFont(bigger);
    header_ = new QLabel(this);
    header_->setObjectName(FromUtf8(editor::kPreviewHeaderName));
    header_->setWordWrap(true);
    header_->setTextFormat(Qt::PlainText);

    text_ = ReadOnlyBox(editor::kPreviewTextName, editor::kPreviewTextAccessibleName, kTextLines, this);
    text_->setPlaceholderText(FromUtf8(editor::kPreviewNoText));
    text_->setMaximumHeight(text_->minimumHeight());

    play_ = new QPushButton(this);
    play_->setObjectName(FromUtf8(editor::kPlayName));
    play_->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where typing goes
    time_ = new QLabel(this);
    time_->setObjectName(FromUtf8(editor::kPreviewTimeName));

    timeline_ = Named(new QTreeWidget(this), FromUtf8(editor::kTimelineName),
                      FromUtf8(editor::kTimelineAccessibleName));
    QStringList columns;
    for (const std::string_view column : editor::kTimelineColumns)
        columns << FromUtf8(column);
    timeline_->setHeaderLabels(columns);
    timeline_->setRootIsDecorated(false);
    timeline_->setUniformRowHeights(true);
    timeline_->setAlternatingRowColors(true);
    timeline_->setSelectionMode(QAbstractItemView::SingleSelection);
    timeline_->setFocusPolicy(Qt::TabFocus);
    QFont small = timeline_->font();
    small.setPixelSize(11);
    timeline_->setFont(small);
    // Widths set once: fitting them to the contents would measure every row at every refresh.
    const QFontMetrics metrics(small);
    timeline_->header()->setStretchLastSection(true);
    timeline_->header()->setSectionResizeMode(QHeaderView::Interactive);
    timeline_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("00000 ms")) + 8);
    timeline_->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("Keypad code e2 ff")) + 8);

    warnings_ = ReadOnlyBox(editor::kWarningsName, editor::kWarningsAccessibleName, kWarningLines, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(title);
    layout->addWidget(header_);
    layout->addWidget(Label(editor::kPreviewTextLabel, text_, this));
    layout->addWidget(text_);
    auto* playRow = new QHBoxLayout;
    playRow->addWidget(play_);
    playRow->addWidget(time_, 1);
    layout->addLayout(playRow);
    layout->addWidget(Label(editor::kTimelineLabel, timeline_, this));
    layout->addWidget(timeline_, 2);
    layout->addWidget(Label(editor::kWarningsLabel, warnings_, this));
    layout->addWidget(warnings_, 1);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &PreviewPanel::PlayDue);
    connect(play_, &QPushButton::clicked, this, &PreviewPanel::onPlayClicked);
    ShowPlaying(false);
}

void PreviewPanel::Show(const editor::LevelPreviewDisplay& preview) {
    // A refresh that changes nothing here lets a Play go on.
    if (preview == shown_) return;
    shown_ = preview;
    StopPlay();
    // Screen readers hear the key, level and layout with the group, and the total with the timeline.
    header_->setText(FromUtf8(preview.header));
    setAccessibleDescription(header_->text());
    time_->setText(FromUtf8(preview.totalText));
    timeline_->setAccessibleDescription(time_->text());
    // The rows there are keep their items; an edit changes few of them.
    const int count = static_cast<int>(preview.rows.size());
    while (timeline_->topLevelItemCount() > count)
        delete timeline_->takeTopLevelItem(timeline_->topLevelItemCount() - 1);
    QList<QTreeWidgetItem*> added;
    for (int i = 0; i < count; ++i) {
        const editor::TimelineRow& row = preview.rows[static_cast<std::size_t>(i)];
        const QStringList texts{FromUtf8(row.time), FromUtf8(row.event), FromUtf8(row.result)};
        QTreeWidgetItem* item = timeline_->topLevelItem(i);
        const bool fresh = !item;
        if (fresh) added << (item = new QTreeWidgetItem);
        for (int column = 0; column < texts.size(); ++column) {
            if (!fresh && item->text(column) == texts[column]) continue;
            item->setText(column, texts[column]);
            // A screen reader says an empty cell as the grid's are said, not as nothing.
            item->setData(column, Qt::AccessibleTextRole,
                          texts[column].isEmpty() ? QVariant(FromUtf8(editor::kEmptyCellAccessibleText))
                                                  : QVariant());
        }
    }
    timeline_->addTopLevelItems(added);
    const QString warnings = FromUtf8(preview.warningsText);
    if (warnings_->toPlainText() != warnings) {
        warnings_->setPlainText(warnings);
        warnings_->setAccessibleDescription(warnings);
    }
    if (warnings_->property("warned").toBool() != !preview.warnings.empty()) {
        warnings_->setProperty("warned", !preview.warnings.empty());
        // The style sheet picks the look by the property: it looks again.
        warnings_->style()->unpolish(warnings_);
        warnings_->style()->polish(warnings_);
    }
    play_->setEnabled(preview.Playable());
    text_->setPlainText(FromUtf8(preview.text));
}

void PreviewPanel::onPlayClicked() {
    if (playing_)
        StopPlay();
    else
        StartPlay();
}

void PreviewPanel::StartPlay() {
    if (!shown_.Playable()) return;
    nextStep_ = 0;
    ShowPlaying(true);
    text_->clear();
    clock_.start();
    PlayDue();
}

void PreviewPanel::StopPlay() {
    timer_->stop();
    if (playing_) ShowPlaying(false);
    if (const QString text = FromUtf8(shown_.text); text_->toPlainText() != text) text_->setPlainText(text);
}

void PreviewPanel::ShowPlaying(bool playing) {
    playing_ = playing;
    // Its key is the window's (KeyboardFocus), so that the grid's host typing never sees it.
    play_->setText(FromUtf8(editor::PlayCaption(playing)));
    play_->setToolTip(FromUtf8(editor::PlayHint(playing)));
    play_->setAccessibleName(FromUtf8(editor::PlayCaption(playing)));
}

void PreviewPanel::PlayDue() {
    // Steps are timed from the start, so that a late timer does not slow the rest.
    const qint64 elapsed = clock_.elapsed();
    while (nextStep_ < shown_.steps.size() && shown_.steps[nextStep_].atMs <= elapsed) {
        const editor::PlayStep& step = shown_.steps[nextStep_++];
        if (text_->toPlainText() != FromUtf8(step.text)) {
            text_->setPlainText(FromUtf8(step.text));
            text_->moveCursor(QTextCursor::End);
        }
        if (QTreeWidgetItem* row = timeline_->topLevelItem(step.row)) {
            // Selected, not made current: screen readers follow the current row as the focus, and
            // the focus stays where the user works.
            timeline_->clearSelection();
            row->setSelected(true);
            timeline_->scrollToItem(row);
        }
    }
    if (nextStep_ < shown_.steps.size()) {
        timer_->start(static_cast<int>(std::max<qint64>(shown_.steps[nextStep_].atMs - elapsed, 0)));
    } else if (elapsed < shown_.totalMs) {
        timer_->start(static_cast<int>(shown_.totalMs - elapsed)); // the last delay runs out
    } else {
        StopPlay();
    }
}

} // namespace keyloom::editor::forms
