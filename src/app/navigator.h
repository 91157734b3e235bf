#pragma once

#include "app/page_table.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The one navigation stack of pages. Screens and view models ask for pages by their Page id; the
// application window owns the stack and carries the requests out.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE void push(int page, const QVariantMap& properties = {});
    // The page's QML file. An id outside the table is a programming error: it fails loudly in
    // debug builds and is logged, with no page, otherwise.
    Q_INVOKABLE static QUrl pageUrl(int page);
    // The name of a page for the window title, as a string-table key.
    Q_INVOKABLE static QString titleKey(int page);
    // Shows the page in place of the current one (moving from a lesson to a quiz), so that
    // Back returns to the page below.
    Q_INVOKABLE void replace(int page, const QVariantMap& properties = {});
    Q_INVOKABLE void pop() { emit popRequested(); }
    // Back to the first page, under which the root state shows its current screen.
    Q_INVOKABLE void popToRoot() { emit popToRootRequested(); }

signals:
    void pushRequested(const QUrl& url, const QVariantMap& properties);
    void replaceRequested(const QUrl& url, const QVariantMap& properties);
    void popRequested();
    void popToRootRequested();
};

} // namespace quillora
