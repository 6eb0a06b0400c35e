/*
 * Shows the message boxes and the Open dialog with Qt widgets and converts the core's texts for
 * them. Core strings use "\r\n" line ends and "description|pattern" filter lists, which ShownText
 * and OpenNameFilters turn into what Qt expects. RunReportingErrors wraps an action so that its
 * exception ends in a box.
 */
#include "downloader/forms/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

namespace keyloom::downloader::forms {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// "*.ckd" as "*.[cC][kK][dD]"; "*.*" is every file, with or without an extension.
QString AnyCasePattern(const QString& pattern) {
    if (pattern == QStringLiteral("*.*")) return QStringLiteral("*");
    QString result;
    for (const QChar c : pattern) {
        // Digits, wildcards and letters without two case forms are copied unchanged: "*.u3g" gives
        // "*.[uU]3[gG]".
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

// Only exceptions derived from std::exception are caught; others pass through. What the action did
// before it threw is not undone.
bool RunReportingErrors(Prompts& prompts, QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        prompts.ShowMessage(parent, error.what(), "Keyferry", MessageIcon::Warning);
        return false;
    }
}

QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // The pair has to go first: replacing a lone "\r" first would turn "\r\n" into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QStringList OpenNameFilters(const std::string& filter) {
    QStringList result;
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    // Parts come in pairs of description and patterns, and a last part without a partner is
    // dropped. "Keypad|*.ckd;*.upg|All|*.*" gives "Keypad (*.[cC][kK][dD] *.[uU][pP][gG])" and
    // "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << AnyCasePattern(pattern.trimmed());
        // The dialog hides the last parenthesis (the patterns it matches) and shows the description.
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return result;
}

void QtPrompts::ShowMessage(QWidget* parent, const std::string& text, const std::string& title,
                            MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), ShownText(text), QMessageBox::Ok, parent);
    box.exec();
}

bool QtPrompts::AskYesNo(QWidget* parent, const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), ShownText(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Escape or closing the box counts as No, so only a deliberate Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtPrompts::ChooseFileToOpen(QWidget* parent,
                                                       const downloader::OpenFileRequest& request) {
    QFileDialog dialog(parent, QString::fromStdString(request.title), QString::fromStdString(request.folder));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = OpenNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // The index counts from 1, and OpenNameFilters keeps one entry per pair, so index 2 selects
    // filters[1]. An index out of range leaves the dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace keyloom::downloader::forms
