#pragma once

#include <QtTest>

// The control of the given form name; a missing one ends the test program, as every later check
// would fail on it.
template <typename T> T* FindControl(QWidget* form, const char* name) {
    auto* widget = form->findChild<T*>(name);
    if (!widget) qFatal("no control %s", name);
    return widget;
}

// Shows the window (its showEvent runs) and waits until it is on screen.
inline bool ShowAndWait(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}
