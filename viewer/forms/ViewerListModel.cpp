/*
 * Serves the stored lines to a Qt list view and tells the view about changes. Append and Clear
 * bracket their change to lines_ with Qt's begin and end calls, while data converts one row at a
 * time.
 */
#include "viewer/forms/ViewerListModel.h"

#include <QSize>

namespace keyloom::viewer::forms {

int ViewerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant ViewerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const std::string_view line = lines_[static_cast<std::size_t>(index.row())];
        return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    }
    case Qt::SizeHintRole:
        return QSize(0, kRowHeight);
    default:
        return {};
    }
}

void ViewerListModel::Append(std::string_view line) {
    // The new row's number is the old count: with three lines, row 3.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    lines_.Append(line);
    endInsertRows();
}

void ViewerListModel::Clear() {
    beginResetModel();
    lines_.Clear();
    endResetModel();
}

} // namespace keyloom::viewer::forms
