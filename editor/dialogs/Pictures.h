#pragma once

#include <QPixmap>

namespace keyloom::editor::dialogs {

// The maker's logo of the About window.
QPixmap KorvellLogo(const QSize& size);
// The Shortcut wizard's banner.
QPixmap ShortcutBanner(const QSize& size);

} // namespace keyloom::editor::dialogs
