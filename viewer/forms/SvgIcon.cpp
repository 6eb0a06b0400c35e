/*
 * Turns a drawing's bare name into its resource path and has the platform layer render it as a
 * square pixmap or icon.
 */
#include "viewer/forms/SvgIcon.h"

#include "platform/SvgPicture.h"

// Resources of a static library are registered by hand, once.
static void InitScanscopeResources() {
    // The macro declares a global function, so it cannot be used inside a namespace.
    Q_INIT_RESOURCE(Scanscope);
}

namespace keyloom::viewer::forms {

namespace {

QString DrawingFile(const QString& name) {
    // The static's initialiser runs on the first call only, before any path is handed out.
    static const bool registered = (InitScanscopeResources(), true);
    (void)registered;
    return QStringLiteral(":/scanscope/icons/%1.svg").arg(name);
}

} // namespace

QPixmap SvgPixmap(const QString& name, int size) {
    return platform::SvgPixmap(DrawingFile(name), QSize(size, size));
}

QIcon SvgIcon(const QString& name, int size) {
    return platform::SvgIcon(DrawingFile(name), QSize(size, size));
}

} // namespace keyloom::viewer::forms
