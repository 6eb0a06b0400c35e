/*
 * Draws the dialogs' two pictures from SVG text held in the program, at the size the caller asks
 * for. The logo is SVG alone, while the banner gets its title painted on top afterwards.
 */
#include "editor/dialogs/Pictures.h"

#include "platform/SvgPicture.h"

#include <QPainter>

namespace keyloom::editor::dialogs {

namespace {

// A keypad of 4 x 3 keys, the mark both pictures carry.
constexpr char kLogoSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="4" y="4" width="88" height="88" rx="14" fill="#1d3557"/>
  <g fill="#f1faee">
    <rect x="16" y="16" width="18" height="14" rx="3"/><rect x="39" y="16" width="18" height="14" rx="3"/>
    <rect x="62" y="16" width="18" height="14" rx="3"/>
    <rect x="16" y="35" width="18" height="14" rx="3"/><rect x="39" y="35" width="18" height="14" rx="3"/>
    <rect x="62" y="35" width="18" height="14" rx="3"/>
    <rect x="16" y="54" width="18" height="14" rx="3"/><rect x="39" y="54" width="18" height="14" rx="3"/>
    <rect x="62" y="54" width="18" height="14" rx="3"/>
  </g>
  <rect x="16" y="73" width="64" height="8" rx="3" fill="#e63946"/>
</svg>)svg";

// In the 480 by 64 view box the arrow runs from x = 330 to 378. The keypad starts at 404, and its
// 96 units scaled by 0.55 take 52.8, so it ends near 457, inside the right edge.
constexpr char kBannerSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 64">
  <defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#1d3557"/>
  <stop offset="1" stop-color="#457b9d"/></linearGradient></defs>
  <rect width="480" height="64" fill="url(#g)"/>
  <g transform="translate(404 6) scale(0.55)" fill="#f1faee">
    <rect x="0" y="0" width="96" height="96" rx="14" fill="#f1faee" opacity="0.15"/>
    <rect x="16" y="16" width="18" height="14" rx="3"/><rect x="39" y="16" width="18" height="14" rx="3"/>
    <rect x="62" y="16" width="18" height="14" rx="3"/><rect x="16" y="35" width="18" height="14" rx="3"/>
    <rect x="39" y="35" width="18" height="14" rx="3" fill="#e63946"/><rect x="62" y="35" width="18" height="14" rx="3"/>
    <rect x="16" y="54" width="18" height="14" rx="3"/><rect x="39" y="54" width="18" height="14" rx="3"/>
    <rect x="62" y="54" width="18" height="14" rx="3"/>
  </g>
  <path d="M330 32 h48 m-12 -10 l12 10 l-12 10" stroke="#f1faee" stroke-width="4" fill="none"
        stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";

} // namespace

QPixmap KorvellLogo(const QSize& size) {
    return platform::SvgPixmapFromData(QByteArray(kLogoSvg), size);
}

QPixmap ShortcutBanner(const QSize& size) {
    QPixmap banner = platform::SvgPixmapFromData(QByteArray(kBannerSvg), size);
    QPainter painter(&banner);
    QFont font = painter.font();
    // The point size is fixed, so the title does not grow or shrink with the requested size.
    font.setPointSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor("#f1faee"));
    // At 480 by 64 this rectangle runs from x = 16 to 464, which takes in the arrow and the keypad
    // too. Nothing here stops the text at the arrow, so a longer title has to end before x = 330
    // by itself.
    painter.drawText(QRect(16, 0, size.width() - 32, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Shortcut Wizard"));
    return banner;
}

} // namespace keyloom::editor::dialogs
