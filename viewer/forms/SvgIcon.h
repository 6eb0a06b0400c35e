#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace keyloom::viewer::forms {

// One of our own drawings from the resource file, rendered at the given size.
QPixmap SvgPixmap(const QString& name, int size);
QIcon SvgIcon(const QString& name, int size);

} // namespace keyloom::viewer::forms
