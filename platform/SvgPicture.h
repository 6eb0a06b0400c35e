#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace keyloom::platform {

// One of our drawings, from a file or resource (":/...") or from its SVG text, rendered without an
// icon plug-in at size (the drawing's own when empty) for the screen's pixel ratio. An unreadable
// drawing gives a null picture.
QPixmap SvgPixmap(const QString& file, QSize size = {}, qreal devicePixelRatio = 1.0);
QPixmap SvgPixmapFromData(const QByteArray& svg, QSize size = {}, qreal devicePixelRatio = 1.0);
// An icon holding the drawing at pixel ratios 1 and 2, and at the screen's own ratio when that is
// another, so that no screen shows it scaled.
QIcon SvgIcon(const QString& file, QSize size = {}, qreal screenRatio = 1.0);

} // namespace keyloom::platform
