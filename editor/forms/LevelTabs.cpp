/*
 * Builds a tab page for each of the two levels and turns the signals of its controls into handler
 * calls that carry the level. BuildLevel creates the controls and fixes most positions, while
 * PlacePage places the parts that depend on the page's height. The event filter drives that layout
 * from resize events and also reports keys in the description fields. Handlers are called without
 * a test for an empty function, so each must be set before its control can fire.
 */
#include "editor/forms/LevelTabs.h"

#include "codes/ToolkitKeys.h"
#include "editor/forms/HostKeys.h"
#include "editor/forms/MacroGridWidget.h"
#include "editor/main/KeyboardNavigation.h"
#include "editor/main/LevelTexts.h"

#include "definition/IniStore.h"
#include "platform/WidgetNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace keyloom::editor::forms {

namespace {

constexpr int kGridLeft = 6;
constexpr int kGridWidth = 8 * 60 + 18; // the columns, the scroll bar and the frame
// 6 + 498 + 14 = 518: the left edge of the controls beside the grid.
constexpr int kRightColumn = kGridLeft + kGridWidth + 14;
// The Reveal Codes row ends at 108 + 22 = 130, so the buttons can't rise into it.
constexpr int kEraseButtonsTop = 134;
constexpr int kEraseButtonHeight = 26;
// Below the erase buttons, room for their focus frame.
constexpr int kPageBottomMargin = 2;

using platform::FromUtf8;

QLabel* AddLabel(QWidget* parent, const QString& name, std::string_view text, const QRect& geometry) {
    auto* label = new QLabel(FromUtf8(text), parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace

LevelTabs::LevelTabs(QWidget* parent, LevelHandlers handlers)
    : QObject(parent), handlers_(std::move(handlers)) {
    tabControl_ = platform::Named(new QTabWidget(parent), QStringLiteral("TabControl1"),
                                  FromUtf8(editor::kLevelTabsAccessibleName));
    tabControl_->tabBar()->setAccessibleName(FromUtf8(editor::kLevelTabBarAccessibleName));
    tabControl_->setGeometry(parent->rect().adjusted(2, 2, -2, -2));
    parent->installEventFilter(this);
    BuildLevel(1);
    BuildLevel(2);
    // The panel is never lower than what a page needs with the tab bar above it, whatever the style's
    // tab bar, so that a short window scrolls rather than cut the erase buttons.
    parent->setMinimumHeight(tabControl_->minimumSizeHint().height() + 4);
    // Connected after both pages are added, because adding the first tab already changes the
    // current index and would run tabClick during construction. Tab indexes start at 0 and levels
    // at 1.
    connect(tabControl_, &QTabWidget::currentChanged, this,
            [this](int index) { handlers_.tabClick(index + 1); });
}

// Fills the level's entry in levels_, which the event filter and PlacePage read later. Starting
// values are set before the signals are connected, so no handler runs while the page is built. The
// grid and the erase buttons get no position here; the page's resize event brings it.
void LevelTabs::BuildLevel(int level) {
    LevelControls& c = Level(level);
    const QString n = QString::number(level);
    c.tab = new QWidget;
    c.tab->setObjectName(QStringLiteral("tabLevel") + n);
    // 134 + 26 + 2 = 162 pixels, the least height at which the erase buttons show whole.
    c.tab->setMinimumHeight(kEraseButtonsTop + kEraseButtonHeight + kPageBottomMargin);
    tabControl_->addTab(c.tab, QString::fromStdString(editor::LevelTabCaption(level)));

    c.header = AddLabel(c.tab, QStringLiteral("lblMacroHeaderLvl") + n, editor::MacroHeader(0, level),
                        {kGridLeft, 3, kGridWidth, 18});
    c.grid = platform::Named(new MacroGridWidget(c.tab), QStringLiteral("StringGrid") + n,
                             QString::fromStdString(editor::GridAccessibleName(level)));
    c.grid->setToolTip(QString::fromStdString(editor::GridHint()));
    c.grid->setAccessibleDescription(c.grid->toolTip());
    c.tab->installEventFilter(this);

    const int x = kRightColumn;
    c.length =
        AddLabel(c.tab, QStringLiteral("lblLengthOfMacro") + n, editor::kEmptyLengthText, {x, 3, 200, 18});
    c.bar = platform::Named(new LengthBar(c.tab), QStringLiteral("ProgressBar") + n,
                            FromUtf8(editor::kLengthBarAccessibleName));
    c.bar->setGeometry(x + 204, 6, 140, 12);

    QLabel* descriptionLabel =
        AddLabel(c.tab, QStringLiteral("lblDescription") + n, editor::kDescriptionLabel, {x, 28, 80, 22});
    c.description = new QLineEdit(c.tab);
    descriptionLabel->setBuddy(c.description);
    c.description->setToolTip(QString::fromStdString(editor::TabHint()));
    c.description->setObjectName(QStringLiteral("edDescription") + n);
    c.description->setAccessibleName(FromUtf8(editor::kDescriptionAccessibleName));
    // A longer description would be cut when the file is read again.
    c.description->setMaxLength(static_cast<int>(definition::IniStore::kMaxValueLength));
    // Ends at x + 344, in line with the length bar above: 82 + 262 and 204 + 140.
    c.description->setGeometry(x + 82, 28, 262, 22);
    c.description->installEventFilter(this);
    // textEdited comes from the user's changes, including a paste by mouse that releases no key,
    // and not from setText. A typed character reaches descriptionKeyUp twice, here and on the
    // key's release, so the handler must bear repeated calls with the same text.
    connect(c.description, &QLineEdit::textEdited, this,
            [this, level](const QString& text) { handlers_.descriptionKeyUp(level, text.toStdString()); });

    QLabel* modeLabel = AddLabel(c.tab, QStringLiteral("lblMode") + n, editor::kModeLabel, {x, 56, 80, 22});
    c.mode = new QComboBox(c.tab);
    // Screen readers on Linux name a combo box by its label and read its value beside it.
    modeLabel->setBuddy(c.mode);
    c.mode->setObjectName(QStringLiteral("comboMacroMode") + n);
    c.mode->setAccessibleName(FromUtf8(editor::kModeAccessibleName));
    for (const std::string_view mode : editor::kMacroModeNames)
        c.mode->addItem(FromUtf8(mode));
    c.mode->setCurrentIndex(0);
    c.mode->setGeometry(x + 82, 56, 190, 22);
    // Unlike textEdited, this signal also comes when code changes the index, and toggled on the
    // check boxes below does the same. Code that fills these controls without wanting the handlers
    // to run has to block their signals.
    connect(c.mode, &QComboBox::currentIndexChanged, this,
            [this, level](int index) { handlers_.macroModeChange(level, index); });

    c.autoRepeat =
        platform::Named(new QCheckBox(FromUtf8(editor::kAutoRepeatCaption), c.tab),
                        QStringLiteral("cboxAutoRepeatL") + n, FromUtf8(editor::kAutoRepeatAccessibleName));
    c.autoRepeat->setGeometry(x, 84, 260, 22);
    connect(c.autoRepeat, &QCheckBox::toggled, this,
            [this, level](bool on) { handlers_.autoRepeatChange(level, on); });

    QLabel* revealLabel =
        AddLabel(c.tab, QStringLiteral("lblRevealCodes") + n, editor::kRevealCodesLabel, {x, 108, 90, 22});
    c.revealCodes = new QCheckBox(c.tab);
    revealLabel->setBuddy(c.revealCodes);
    c.revealCodes->setObjectName(QStringLiteral("cboxRevealCodes") + n);
    c.revealCodes->setAccessibleName(FromUtf8(editor::kRevealCodesAccessibleName));
    c.revealCodes->setGeometry(x + 92, 108, 22, 22);
    connect(c.revealCodes, &QCheckBox::toggled, this,
            [this, level](bool on) { handlers_.revealCodesChange(level, on); });

    c.eraseSelected =
        platform::Named(new QPushButton(FromUtf8(editor::kEraseSelectedCaption), c.tab),
                        QStringLiteral("btnEraseSelectedL") + n, FromUtf8(editor::kEraseSelectedCaption));
    c.eraseSelected->resize(130, kEraseButtonHeight);
    connect(c.eraseSelected, &QPushButton::clicked, this, [this, level] { handlers_.eraseSelected(level); });
    c.eraseAll = platform::Named(new QPushButton(FromUtf8(editor::kEraseAllCaption), c.tab),
                                 QStringLiteral("btnEraseAllL") + n, FromUtf8(editor::kEraseAllCaption));
    c.eraseAll->resize(110, kEraseButtonHeight);
    connect(c.eraseAll, &QPushButton::clicked, this, [this, level] { handlers_.eraseAll(level); });

    // The cell's row and column are dropped; the handler gets only the level and has to ask the
    // grid for its selection.
    connect(c.grid, &QTableWidget::cellClicked, this, [this, level] { handlers_.gridClick(level); });
    connect(c.grid, &QTableWidget::cellDoubleClicked, this,
            [this, level] { handlers_.gridDoubleClick(level); });
}

void LevelTabs::ShowLevel(int level) {
    // Blocks the tab widget's own currentChanged, which would call tabClick. The page still
    // changes, since the inner tab bar's signals aren't blocked.
    const QSignalBlocker blocker(tabControl_);
    tabControl_->setCurrentIndex(level == 2 ? 1 : 0);
}

// On a page 300 high the grid takes 276 pixels from 22 down to 298, and the buttons stand at 300 -
// 26 - 2 = 272. At the minimum height of 162 the buttons are at 134, their highest place.
void LevelTabs::PlacePage(LevelControls& c) {
    // The grid takes the page's height; the erase buttons stay at its foot.
    const int pageHeight = c.tab->height();
    c.grid->setGeometry(kGridLeft, 22, kGridWidth, pageHeight - 24);
    // Selections made while the grid was smaller scrolled it; show from the top what now fits.
    c.grid->scrollToTop();
    // Comes after the scroll to the top, so that a current cell further down is brought back into
    // view.
    c.grid->scrollTo(c.grid->currentIndex());
    const int buttonTop = std::max(kEraseButtonsTop, pageHeight - kEraseButtonHeight - kPageBottomMargin);
    c.eraseSelected->move(kRightColumn, buttonTop);
    c.eraseAll->move(kRightColumn + 140, buttonTop);
}

// A resize of the parent resizes the tab control, whose layout then resizes a page, and that
// page's own event leads to PlacePage. Events are only observed: the base class's result lets them
// go on to their widget.
bool LevelTabs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == tabControl_->parent())
            tabControl_->setGeometry(static_cast<QWidget*>(watched)->rect().adjusted(2, 2, -2, -2));
        for (int level : {1, 2})
            if (watched == Level(level).tab) PlacePage(Level(level));
        return QObject::eventFilter(watched, event);
    }
    for (int level : {1, 2}) {
        QLineEdit* edit = Level(level).description;
        if (watched != edit) continue;
        // The press is seen before the field acts on it, so descriptionKeyDown runs while the text
        // is still the old one. The release comes after the edit and passes the text as it then
        // stands.
        if (event->type() == QEvent::KeyPress)
            handlers_.descriptionKeyDown(
                level, codes::VirtualKeyOfToolkitKey(static_cast<QKeyEvent*>(event)->key()));
        else if (event->type() == QEvent::KeyRelease)
            handlers_.descriptionKeyUp(level, edit->text().toStdString());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace keyloom::editor::forms
