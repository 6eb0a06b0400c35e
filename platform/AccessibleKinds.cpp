/*
 * Gives widgets an accessible role or interface through a dynamic property. SetAccessibleKind
 * stores the kind on the widget as an int, and the factory it installs reads it back when Qt asks
 * for that widget's interface. Groupings and tool bars need only another role, while live texts
 * and meters get classes that also answer Qt's text or value interface. Those classes keep no copy
 * of the content but read the widget at each query, so an update has to change the widget first
 * and then announce it.
 */
#include "platform/AccessibleKinds.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace keyloom::platform {

namespace {

constexpr const char* kKindProperty = "keyloomAccessibleKind";

// A label whose text screen readers can read, as a status line that tells its changes.
class LiveTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LiveTextInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast has to name the text base: as the second base it lies at another address than
        // this, and a void pointer can no longer be adjusted by the caller.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Text();
        // The text stands in as the name only while no accessible name is set, so a name given to
        // the label wins.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Text();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface: the text to read, with no selection or cursor of its own.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive: 2 to 5 becomes mid(2, 3), the three characters from index 2.
    QString text(int start, int end) const override { return Text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as one run without attributes, whatever the offset.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString Text() const { return static_cast<const QLabel*>(widget())->text(); }
};

// A bar that shows how much of something is used, read from the widget's properties.
class MeterInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MeterInterface(QWidget* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        // A value of 3 with a maximum of 10 reads "3 of 10"; a property that is not set counts as
        // 0.
        if (kind == QAccessible::Value)
            return QStringLiteral("%1 of %2").arg(currentValue().toInt()).arg(maximumValue().toInt());
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return widget()->property("value"); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return widget()->property("maximum"); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant kind = widget->property(kKindProperty);
    // Returning null lets Qt go on to its other factories, so widgets without a kind keep their
    // usual interface.
    if (!kind.isValid()) return nullptr;
    switch (static_cast<AccessibleKind>(kind.toInt())) {
    case AccessibleKind::Grouping:
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    case AccessibleKind::ToolBar:
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    case AccessibleKind::LiveText:
        // LiveTextInterface casts its widget to QLabel unchecked, so nothing but a real label may
        // get there.
        if (auto* label = qobject_cast<QLabel*>(widget)) return new LiveTextInterface(label);
        return nullptr;
    case AccessibleKind::Meter:
        return new MeterInterface(widget);
    }
    return nullptr;
}

} // namespace

void SetAccessibleKind(QWidget* widget, AccessibleKind kind) {
    // The static's initializer runs once, so the factory is installed a single time, on the first
    // call.
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
    widget->setProperty(kKindProperty, static_cast<int>(kind));
}

void SetLiveText(QLabel* label, const QString& text) {
    // Copied before setText, because the event needs both the old and the new text.
    const QString old = label->text();
    if (old == text) return;
    label->setText(text);
    QAccessibleTextUpdateEvent event(label, 0, old, text);
    QAccessible::updateAccessibility(&event);
}

void TellValueChanged(QWidget* meter) {
    // The event carries the property as it is now, so set "value" before calling this.
    QAccessibleValueChangeEvent event(meter, meter->property("value"));
    QAccessible::updateAccessibility(&event);
}

} // namespace keyloom::platform
