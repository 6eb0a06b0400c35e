#pragma once

class QLabel;
class QString;
class QWidget;

namespace keyloom::platform {

// What Qt's own accessible widgets leave out, for the controls that need it: a frame that screen
// readers announce as a grouping (or a tool bar) instead of a frame, a label read as a live line of text,
// and a bar whose value they read from its "value" and "maximum" properties. Give a widget its kind as it
// is made, before its accessible name: naming it already makes its interface, which then stays.
enum class AccessibleKind { Grouping, ToolBar, LiveText, Meter };
void SetAccessibleKind(QWidget* widget, AccessibleKind kind);
template <typename Widget> Widget* WithKind(Widget* widget, AccessibleKind kind) {
    SetAccessibleKind(widget, kind);
    return widget;
}

// A live text's new text: shown, and told to screen readers as a change of its text.
void SetLiveText(QLabel* label, const QString& text);
// A meter's value or maximum changed.
void TellValueChanged(QWidget* meter);

} // namespace keyloom::platform
