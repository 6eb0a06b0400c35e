/*
 * Draws SVG files or data into transparent pixmaps for a given pixel ratio. Both pixmap functions
 * only load a renderer and leave the drawing to Render, and SvgIcon gathers several such pixmaps
 * in one icon.
 */
#include "platform/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace keyloom::platform {

namespace {

QPixmap Render(QSvgRenderer& renderer, QSize size, qreal devicePixelRatio) {
    if (!renderer.isValid()) return {};
    if (size.isEmpty()) size = renderer.defaultSize();
    // Counted in real pixels: 16x16 at ratio 1.5 gives 24x24, which the ratio set below shows as
    // 16x16 again.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QPixmap SvgPixmap(const QString& file, QSize size, qreal devicePixelRatio) {
    QSvgRenderer renderer(file);
    return Render(renderer, size, devicePixelRatio);
}

QPixmap SvgPixmapFromData(const QByteArray& svg, QSize size, qreal devicePixelRatio) {
    QSvgRenderer renderer(svg);
    return Render(renderer, size, devicePixelRatio);
}

QIcon SvgIcon(const QString& file, QSize size, qreal screenRatio) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(SvgPixmap(file, size, ratio));
    // A ratio of 1.25 adds a third pixmap; 1 and 2 are already in.
    if (screenRatio != 1.0 && screenRatio != 2.0) icon.addPixmap(SvgPixmap(file, size, screenRatio));
    return icon;
}

} // namespace keyloom::platform
