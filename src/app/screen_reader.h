#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quillora {

// What the pages tell screen readers besides the focus: an outcome to say now (a result, a
// message, something done) and the new content the keyboard goes on from. The window speaks what
// `say` is given through a notification item; screen readers ignore the title changes and alert
// items of Qt Quick windows, but speak a notification as it shows.
class ScreenReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE void say(const QString& text);
    // Gives the keyboard focus to the first control Tab would reach inside `content` (shown and
    // enabled), as Tab would. False when it holds none, and the focus stays where it is.
    Q_INVOKABLE bool focusInto(QQuickItem* content);

    // The first control inside `content` in Tab order, or null.
    static QQuickItem* firstControl(QQuickItem* content);

signals:
    void spoken(const QString& text);
};

} // namespace quillora
