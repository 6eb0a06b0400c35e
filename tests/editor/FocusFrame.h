#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace keyloom::editor::testkit {

// The pixels on and around a control (3 beyond each edge) that change clearly when the keyboard moves
// the focus to it from elsewhere; the control must show in its window.
inline int FocusFramePixels(QWidget* control, QWidget* elsewhere) {
    QWidget* window = control->window();
    const QRect area = QRect(control->mapTo(window, QPoint(0, 0)), control->size()).adjusted(-3, -3, 3, 3);
    window->setAttribute(Qt::WA_KeyboardFocusChange); // as after a key moved the focus
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage before = window->grab(area).toImage();
    control->setFocus(Qt::TabFocusReason);
    const QImage after = window->grab(area).toImage();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            const int difference = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                             std::abs(a.blue() - b.blue())});
            if (difference >= 30) ++changed;
        }
    return changed;
}

// A frame that shows: at least three quarters of the ring around the control changed.
inline bool FocusFrameShows(QWidget* control, QWidget* elsewhere, int* changed = nullptr) {
    const int pixels = FocusFramePixels(control, elsewhere);
    if (changed) *changed = pixels;
    return pixels * 4 >= 2 * (control->width() + control->height()) * 3;
}

} // namespace keyloom::editor::testkit
