#pragma once

#include "app/page_request.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The one navigation stack of pages. View models ask for pages with a PageRequest (their
// `navigationRequested`, which the page base hands over here); the application window owns the
// stack and carries the requests out.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE void navigate(const quillora::PageRequest& request);
    // A page that needs nothing to open, from a page without a view model (the welcome screen).
    Q_INVOKABLE void open(int page) { navigate(PageRequest::to(static_cast<Page::Id>(page))); }
    // The window's own Back (the app bar's arrow, Escape).
    Q_INVOKABLE void pop() { navigate(PageRequest::back()); }
    Q_INVOKABLE void popToRoot() { navigate(PageRequest::backToRoot()); }
    // The page's QML file. An id outside the table is a programming error: it fails loudly in
    // debug builds and gives an empty address otherwise.
    Q_INVOKABLE static QUrl pageUrl(int page);
    // The name of a page for the window title, as a string-table key.
    Q_INVOKABLE static QString titleKey(int page);

signals:
    // For the window, which owns the stack.
    void pushRequested(const QUrl& url, const QVariantMap& properties);
    void replaceRequested(const QUrl& url, const QVariantMap& properties);
    void popRequested();
    void popToRootRequested();
    // Emitted by the window once a page above has closed: the page now shown shows again (its
    // view model decides whether that reloads what it shows).
    void returned();
};

} // namespace quillora
