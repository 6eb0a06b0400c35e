/*
 * Reads the lock lights and sets key repeat through Xkb, on the display that Qt already holds.
 * Without a QGuiApplication on X11 neither function reaches a display: the read returns nothing
 * and the repeat setting is left alone.
 */
#include "viewer/forms/WindowSystemLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace keyloom::viewer::forms {
namespace {

// Indicator bits by name, looked up once per display.
struct IndicatorMasks {
    Display* display = nullptr;
    unsigned caps = 0;
    unsigned num = 0;
    unsigned scroll = 0;
};

unsigned IndicatorMask(Display* display, const char* name) {
    // True asks only for an existing atom, so a name the server has never seen gives None and a
    // mask of 0.
    const Atom atom = XInternAtom(display, name, True);
    int index = -1;
    if (atom == None || !XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr)) return 0;
    return index >= 0 && index < 32 ? 1u << index : 0;
}

} // namespace

std::optional<LockStates> ReadWindowSystemLocks() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;

    static IndicatorMasks masks;
    if (masks.display != display) {
        masks = {display, IndicatorMask(display, "Caps Lock"), IndicatorMask(display, "Num Lock"),
                 IndicatorMask(display, "Scroll Lock")};
    }
    // Scroll Lock may be absent: its mask of 0 then reads as off, while Caps and Num Lock are
    // required.
    if (masks.caps == 0 || masks.num == 0) return std::nullopt;

    unsigned state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    return LockStates{(state & masks.caps) != 0, (state & masks.num) != 0, (state & masks.scroll) != 0};
}

void UseDetectableAutoRepeat() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
}

} // namespace keyloom::viewer::forms
