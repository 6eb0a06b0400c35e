/*
 * Renders the program's SVG drawings, found by name among the compiled-in Qt resources, as pixmaps
 * or icons, registering the resources before each lookup.
 */
#include "downloader/forms/Pictures.h"

#include "platform/SvgPicture.h"

// Resources of a static library are registered by hand, once.
static void InitKeyferryResources() {
    // The static's initializer runs on the first call only.
    static const bool done = [] {
        Q_INIT_RESOURCE(keyferry);
        return true;
    }();
    (void)done;
}

namespace keyloom::downloader::forms {

QPixmap Picture(const QString& name, qreal devicePixelRatio) {
    InitKeyferryResources();
    return platform::SvgPixmap(QStringLiteral(":/keyferry/pictures/%1.svg").arg(name), {}, devicePixelRatio);
}

QIcon ToolIcon(const QString& name) {
    InitKeyferryResources();
    return platform::SvgIcon(QStringLiteral(":/keyferry/pictures/%1.svg").arg(name));
}

} // namespace keyloom::downloader::forms
