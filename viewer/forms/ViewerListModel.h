#pragma once

#include "viewer/ViewerLines.h"

#include <QAbstractListModel>

#include <string_view>

namespace keyloom::viewer::forms {

// The lines of ListBox1. They stay 8-bit text in one packed buffer and become display strings only
// for the rows on screen, so a long session costs little memory.
class ViewerListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 15;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append(std::string_view line);
    void Clear();
    const ViewerLines& lines() const { return lines_; }

private:
    ViewerLines lines_;
};

} // namespace keyloom::viewer::forms
