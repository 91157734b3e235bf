#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The one navigation stack of pages. Screens and view models ask for pages by name; the
// application window owns the stack and carries the requests out.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE void push(const QString& page, const QVariantMap& properties = {})
    {
        emit pushRequested(page, properties);
    }
    // The page's QML file, or an empty URL while the page is not part of the application yet.
    Q_INVOKABLE static QUrl pageUrl(const QString& page);
    // What a page or tab shows while its screen is not part of the application yet.
    Q_INVOKABLE static QString pendingMessage(const QString& lang);
    Q_INVOKABLE void pop() { emit popRequested(); }
    // Back to the first page, under which the root state shows its current screen.
    Q_INVOKABLE void popToRoot() { emit popToRootRequested(); }

signals:
    void pushRequested(const QString& page, const QVariantMap& properties);
    void popRequested();
    void popToRootRequested();
};

// Short messages shown floating at the bottom of the window ("Sync done").
class SnackBarMessages : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SnackBar)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE void show(const QString& message) { emit messageShown(message); }

signals:
    void messageShown(const QString& message);
};

} // namespace quillora
