#include "downloader/forms/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, once.
static void InitKeyferryResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(keyferry);
        return true;
    }();
    (void)done;
}

namespace keyloom::downloader::forms {

QPixmap Picture(const QString& name, qreal devicePixelRatio) {
    InitKeyferryResources();
    QSvgRenderer renderer(QStringLiteral(":/keyferry/pictures/%1.svg").arg(name));
    if (!renderer.isValid()) return {};
    QPixmap pixmap(renderer.defaultSize() * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon ToolIcon(const QString& name) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(Picture(name, ratio));
    return icon;
}

} // namespace keyloom::downloader::forms
