#include "editor/forms/LevelTabs.h"

#include "codes/ToolkitKeys.h"
#include "editor/forms/HostKeys.h"
#include "editor/forms/MacroGridWidget.h"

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

// The item index is the level's macro mode.
constexpr const char* kMacroModes[] = {"Default (Auto Sense)", "Separate Up Codes", "Macro  (Advanced)",
                                       "Literal   (Advanced)"};

constexpr int kGridLeft = 6;
constexpr int kGridWidth = 8 * 60 + 18; // the columns, the scroll bar and the frame
constexpr int kRightColumn = kGridLeft + kGridWidth + 14;
constexpr int kEraseButtonsTop = 134;

constexpr const char* kTabHint =
    "Tab enters a Tab code; Ctrl+Tab and Ctrl+Shift+Tab move to the next or previous control";

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace

LevelTabs::LevelTabs(QWidget* parent, LevelHandlers handlers)
    : QObject(parent), handlers_(std::move(handlers)) {
    tabControl_ = platform::Named(new QTabWidget(parent), QStringLiteral("TabControl1"),
                                  QStringLiteral("Key code levels"));
    tabControl_->tabBar()->setAccessibleName(QStringLiteral("Level"));
    tabControl_->setGeometry(parent->rect().adjusted(2, 2, -2, -2));
    parent->installEventFilter(this);
    BuildLevel(1);
    BuildLevel(2);
    connect(tabControl_, &QTabWidget::currentChanged, this,
            [this](int index) { handlers_.tabClick(index + 1); });
}

void LevelTabs::BuildLevel(int level) {
    LevelControls& c = Level(level);
    const QString n = QString::number(level);
    c.tab = new QWidget;
    c.tab->setObjectName(QStringLiteral("tabLevel") + n);
    tabControl_->addTab(c.tab, QStringLiteral("Level %1          ").arg(level));

    c.header =
        AddLabel(c.tab, QStringLiteral("lblMacroHeaderLvl") + n,
                 QStringLiteral("Key Codes for Key 1, Level %1").arg(level), {kGridLeft, 3, kGridWidth, 18});
    c.grid = platform::Named(new MacroGridWidget(c.tab), QStringLiteral("StringGrid") + n,
                             QStringLiteral("Key codes of level %1").arg(level));
    c.grid->setToolTip(QString::fromLatin1(kTabHint));
    c.tab->installEventFilter(this);

    const int x = kRightColumn;
    c.length = AddLabel(c.tab, QStringLiteral("lblLengthOfMacro") + n,
                        QStringLiteral("Length of key data = 0"), {x, 3, 200, 18});
    c.bar = platform::Named(new LengthBar(c.tab), QStringLiteral("ProgressBar") + n,
                            QStringLiteral("Length of key data"));
    c.bar->setGeometry(x + 204, 6, 140, 12);

    QLabel* descriptionLabel = AddLabel(c.tab, QStringLiteral("lblDescription") + n,
                                        QStringLiteral("Description: "), {x, 28, 80, 22});
    c.description = new QLineEdit(c.tab);
    descriptionLabel->setBuddy(c.description);
    c.description->setToolTip(QString::fromLatin1(kTabHint));
    c.description->setObjectName(QStringLiteral("edDescription") + n);
    c.description->setAccessibleName(QStringLiteral("Description"));
    // A longer description would be cut when the file is read again.
    c.description->setMaxLength(static_cast<int>(definition::IniStore::kMaxValueLength));
    c.description->setGeometry(x + 82, 28, 262, 22);
    c.description->installEventFilter(this);
    connect(c.description, &QLineEdit::textEdited, this,
            [this, level](const QString& text) { handlers_.descriptionKeyUp(level, text.toStdString()); });

    QLabel* modeLabel =
        AddLabel(c.tab, QStringLiteral("lblMode") + n, QStringLiteral("Mode:"), {x, 56, 80, 22});
    c.mode = new QComboBox(c.tab);
    // Screen readers on Linux name a combo box by its label and read its value beside it.
    modeLabel->setBuddy(c.mode);
    c.mode->setObjectName(QStringLiteral("comboMacroMode") + n);
    c.mode->setAccessibleName(QStringLiteral("Mode"));
    for (const char* mode : kMacroModes)
        c.mode->addItem(QString::fromLatin1(mode));
    c.mode->setCurrentIndex(0);
    c.mode->setGeometry(x + 82, 56, 190, 22);
    connect(c.mode, &QComboBox::currentIndexChanged, this,
            [this, level](int index) { handlers_.macroModeChange(level, index); });

    c.autoRepeat =
        platform::Named(new QCheckBox(QStringLiteral("  This macro can auto-repeat"), c.tab),
                        QStringLiteral("cboxAutoRepeatL") + n, QStringLiteral("This macro can auto-repeat"));
    c.autoRepeat->setGeometry(x, 84, 260, 22);
    connect(c.autoRepeat, &QCheckBox::toggled, this,
            [this, level](bool on) { handlers_.autoRepeatChange(level, on); });

    QLabel* revealLabel = AddLabel(c.tab, QStringLiteral("lblRevealCodes") + n,
                                   QStringLiteral("Reveal Codes: "), {x, 108, 90, 22});
    c.revealCodes = new QCheckBox(c.tab);
    revealLabel->setBuddy(c.revealCodes);
    c.revealCodes->setObjectName(QStringLiteral("cboxRevealCodes") + n);
    c.revealCodes->setAccessibleName(QStringLiteral("Reveal Codes"));
    c.revealCodes->setGeometry(x + 92, 108, 22, 22);
    connect(c.revealCodes, &QCheckBox::toggled, this,
            [this, level](bool on) { handlers_.revealCodesChange(level, on); });

    c.eraseSelected =
        platform::Named(new QPushButton(QStringLiteral("Erase Selected"), c.tab),
                        QStringLiteral("btnEraseSelectedL") + n, QStringLiteral("Erase Selected"));
    c.eraseSelected->resize(130, 26);
    connect(c.eraseSelected, &QPushButton::clicked, this, [this, level] { handlers_.eraseSelected(level); });
    c.eraseAll = platform::Named(new QPushButton(QStringLiteral("Erase All"), c.tab),
                                 QStringLiteral("btnEraseAllL") + n, QStringLiteral("Erase All"));
    c.eraseAll->resize(110, 26);
    connect(c.eraseAll, &QPushButton::clicked, this, [this, level] { handlers_.eraseAll(level); });

    connect(c.grid, &QTableWidget::cellClicked, this, [this, level] { handlers_.gridClick(level); });
    connect(c.grid, &QTableWidget::cellDoubleClicked, this,
            [this, level] { handlers_.gridDoubleClick(level); });
}

void LevelTabs::ShowLevel(int level) {
    const QSignalBlocker blocker(tabControl_);
    tabControl_->setCurrentIndex(level == 2 ? 1 : 0);
}

void LevelTabs::PlacePage(LevelControls& c) {
    // The grid takes the page's height; the erase buttons stay at its foot.
    const int pageHeight = c.tab->height();
    c.grid->setGeometry(kGridLeft, 22, kGridWidth, pageHeight - 24);
    // Selections made while the grid was smaller scrolled it; show from the top what now fits.
    c.grid->scrollToTop();
    c.grid->scrollTo(c.grid->currentIndex());
    const int buttonTop = std::max(kEraseButtonsTop, pageHeight - 30);
    c.eraseSelected->move(kRightColumn, buttonTop);
    c.eraseAll->move(kRightColumn + 140, buttonTop);
}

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
        if (event->type() == QEvent::KeyPress)
            handlers_.descriptionKeyDown(
                level, codes::VirtualKeyOfToolkitKey(static_cast<QKeyEvent*>(event)->key()));
        else if (event->type() == QEvent::KeyRelease)
            handlers_.descriptionKeyUp(level, edit->text().toStdString());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace keyloom::editor::forms
