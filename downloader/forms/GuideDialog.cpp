/*
 * Gives the guiding dialogs their common window style and the small factories for their labels,
 * pictures and buttons. A derived constructor either calls LayOutSteps for the whole numbered
 * layout or arranges the made widgets itself. The widgets are children of the dialog, which
 * deletes them. Each showing passes through onShown before the base class handles the event.
 */
#include "downloader/forms/GuideDialog.h"

#include "downloader/forms/Pictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyloom::downloader::forms {

GuideDialog::GuideDialog(QWidget* parent, const char* objectName, const char* title)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromStdString(title));
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

// onShown runs first, so what it clears or hides is settled before QDialog does its own work for
// the showing.
void GuideDialog::showEvent(QShowEvent* event) {
    onShown();
    QDialog::showEvent(event);
}

QLabel* GuideDialog::MakeHeading(const char* text) {
    QLabel* label = MakeText(QString::fromStdString(text), QStringLiteral("lblHeading"));
    QFont bold = label->font();
    bold.setBold(true);
    // Relative to the label's font, so the heading follows the system's text size: 10 points
    // become 11.
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    label->setFont(bold);
    return label;
}

QLabel* GuideDialog::MakeText(const QString& text, const QString& objectName, int width) {
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Keeps Qt from guessing rich text, so characters such as "<" appear as written.
    label->setTextFormat(Qt::PlainText);
    if (width > 0) label->setFixedWidth(width);
    return label;
}

QLabel* GuideDialog::MakePicture(const QString& objectName, const QString& picture,
                                 const QString& description) {
    auto* label = new QLabel(this);
    label->setObjectName(objectName);
    // The drawing is chosen for the screen scale at construction; it is not made again when the
    // dialog moves to another screen.
    label->setPixmap(Picture(picture, devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(description);
    label->setToolTip(description);
    return label;
}

QPushButton* GuideDialog::MakeButton(const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // the user did not mean.
    button->setAutoDefault(false);
    return button;
}

// Call it once per dialog, since it installs the layout and a widget holds only one.
QVBoxLayout* GuideDialog::LayOutSteps(const char* heading, std::span<const char* const> steps,
                                      const downloader::GuidePicture& first,
                                      const downloader::GuidePicture& last,
                                      std::initializer_list<QWidget*> buttons) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(10);
    const int count = static_cast<int>(steps.size());
    for (int i = 0; i < count; ++i) {
        grid->addWidget(
            MakeText(QString::fromStdString(steps[i]), QStringLiteral("lblStep%1").arg(i + 1), kTextWidth), i,
            0);
    }
    // Each picture spans two rows, starting at 0 and at count - 2. With six steps they cover rows
    // 0 to 1 and 4 to 5. Fewer than four steps would make them overlap: with three, both would
    // claim row 1.
    for (const auto& [picture, row] : {std::pair{&first, 0}, std::pair{&last, count - 2}}) {
        grid->addWidget(MakePicture(QString::fromLatin1(picture->name), QString::fromLatin1(picture->file),
                                    QString::fromLatin1(picture->description)),
                        row, 1, 2, 1);
    }

    auto* row = new QHBoxLayout;
    for (QWidget* widget : buttons)
        row->addWidget(widget);
    // The stretch takes the spare width and so pushes "Done" to the right end.
    row->addStretch(1);
    QPushButton* done = MakeButton(QStringLiteral("btnDone"), QString::fromLatin1(downloader::kGuideDone));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(heading));
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(row);
    // The dialog takes the size of its wrapped texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

} // namespace keyloom::downloader::forms
