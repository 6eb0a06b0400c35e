#include "viewer/forms/SvgIcon.h"

#include "platform/SvgPicture.h"

// Resources of a static library are registered by hand, once.
static void InitScanscopeResources() {
    Q_INIT_RESOURCE(Scanscope);
}

namespace keyloom::viewer::forms {

QPixmap SvgPixmap(const QString& name, int size) {
    static const bool registered = (InitScanscopeResources(), true);
    (void)registered;
    return platform::SvgPixmap(QStringLiteral(":/scanscope/icons/%1.svg").arg(name), QSize(size, size));
}

QIcon SvgIcon(const QString& name, int size) {
    return QIcon(SvgPixmap(name, size));
}

} // namespace keyloom::viewer::forms
