#include "app/accessible_states.h"

#include "app/accessible_text.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace quillora {

namespace {

constexpr const char* kExpanded = "accessibleExpanded";
constexpr const char* kChecked = "accessibleChecked";
constexpr const char* kRole = "accessibleRole";

void sendStateChange(QObject* object, QAccessible::State changed)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent event(object, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

// Sends one state-change event for its parent item each time it is told to.
class AccessibleStateRelay : public QObject {
    Q_OBJECT
public:
    AccessibleStateRelay(QObject* item, QAccessible::State changed) : QObject(item), m_changed(changed) {}
    Q_INVOKABLE void notify() { sendStateChange(parent(), m_changed); }

private:
    QAccessible::State m_changed;
};

namespace {

// Forwards the change of a declared QML property to assistive technologies.
void followProperty(QQuickItem* item, const char* name, QAccessible::State changed)
{
    const QMetaObject* meta = item->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return;
    const QMetaProperty property = meta->property(index);
    if (!property.hasNotifySignal())
        return;
    auto* relay = new AccessibleStateRelay(item, changed);
    QMetaObject::connect(item, property.notifySignalIndex(), relay,
                         relay->metaObject()->indexOfMethod("notify()"));
}

class StatefulQuickItem : public QAccessibleQuickItem {
public:
    explicit StatefulQuickItem(QQuickItem* item) : QAccessibleQuickItem(item) {}

    // Qt Quick Controls put back their own role (a button's) when a screen reader connects,
    // over the one the component set: a declared `accessibleRole` wins.
    QAccessible::Role role() const override
    {
        if (QQuickItem* it = item()) {
            const QVariant declared = it->property(kRole);
            if (declared.isValid())
                return static_cast<QAccessible::Role>(declared.toInt());
        }
        return QAccessibleQuickItem::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleQuickItem::state();
        QQuickItem* it = item();
        if (!it)
            return st;
        // Text and headings are read, not operated: they take no focus.
        const QAccessible::Role r = role();
        if ((r == QAccessible::StaticText || r == QAccessible::Heading) && !it->activeFocusOnTab())
            st.focusable = false;
        if (!it->isEnabled()) {
            st.disabled = true;
            st.focusable = false;
        }
        const QVariant expanded = it->property(kExpanded);
        if (expanded.isValid()) {
            st.expandable = true;
            st.expanded = expanded.toBool();
            st.collapsed = !expanded.toBool();
            st.hasPopup = true;
        }
        const QVariant checked = it->property(kChecked);
        const QVariant checkable = it->property("accessibleCheckable");
        if (checked.isValid() && (!checkable.isValid() || checkable.toBool())) {
            st.checkable = true;
            st.checked = checked.toBool();
        }
        if (role() == QAccessible::Dialog)
            st.modal = true;
        return st;
    }

    // Words, sentences and lines come from our own segmentation: Qt's froze on some offsets of a
    // text field (see accessible_text.h).
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return answer(textSegmentAt, offset, boundary, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return answer(textSegmentBefore, offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return answer(textSegmentAfter, offset, boundary, start, end);
    }

private:
    using Segmenter = TextSegment (*)(const QString&, int, QAccessible::TextBoundaryType);
    QString answer(Segmenter segmenter, int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const
    {
        const QString whole = text(0, characterCount());
        // -2 stands for the caret's position in the accessibility interfaces.
        const TextSegment segment = segmenter(whole, offset == -2 ? cursorPosition() : offset, boundary);
        *start = segment.start;
        *end = segment.end;
        return whole.mid(segment.start, segment.end - segment.start);
    }
};

// Found by class name among the item's children, where QML keeps attached objects: the
// attached-object look-up by type cannot be used from outside Qt Quick's library.
bool hasAccessibleAttached(const QQuickItem* item)
{
    for (const QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return true;
    }
    return false;
}

QAccessibleInterface* statefulFactory(const QString& className, QObject* object)
{
    // Qt Quick answers for an item at its most derived class already, so this must too.
    Q_UNUSED(className);
    auto* item = qobject_cast<QQuickItem*>(object);
    // Only the items Qt Quick itself exposes (those with an `Accessible` attached object).
    if (!item || !hasAccessibleAttached(item))
        return nullptr;
    // Qt keeps the interface for the item's life; the relays below live as long as the item.
    if (!item->property("_quilloraAccessibleFollowed").toBool()) {
        item->setProperty("_quilloraAccessibleFollowed", true);
        QAccessible::State enabledState;
        enabledState.disabled = true;
        QObject::connect(item, &QQuickItem::enabledChanged, item,
                         [item, enabledState] { sendStateChange(item, enabledState); });
        QAccessible::State expandedState;
        expandedState.expanded = true;
        expandedState.collapsed = true;
        followProperty(item, kExpanded, expandedState);
        QAccessible::State checkedState;
        checkedState.checked = true;
        followProperty(item, kChecked, checkedState);
    }
    return new StatefulQuickItem(item);
}

} // namespace

void installAccessibleStates()
{
    // Factories are asked newest first, so this one answers before Qt Quick's own.
    QAccessible::installFactory(statefulFactory);
}

} // namespace quillora

#include "accessible_states.moc"
