#include "viewer/forms/SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, once.
static void InitScanscopeResources() {
    Q_INIT_RESOURCE(Scanscope);
}

namespace keyloom::viewer::forms {

QPixmap SvgPixmap(const QString& name, int size) {
    static const bool registered = (InitScanscopeResources(), true);
    (void)registered;
    QSvgRenderer renderer(QStringLiteral(":/scanscope/icons/%1.svg").arg(name));
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon SvgIcon(const QString& name, int size) {
    return QIcon(SvgPixmap(name, size));
}

} // namespace keyloom::viewer::forms
