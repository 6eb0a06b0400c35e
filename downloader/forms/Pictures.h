#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace keyloom::downloader::forms {

// Our drawings among the program's resources, by name ("prg-switch-prg", "download"), drawn at their
// own size for the screen's pixel ratio. An unknown name gives a null picture.
QPixmap Picture(const QString& name, qreal devicePixelRatio = 1.0);
QIcon ToolIcon(const QString& name);

} // namespace keyloom::downloader::forms
