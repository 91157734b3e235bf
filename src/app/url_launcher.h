#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// Opens addresses in an external application. Only web addresses, "mailto" and local files
// are opened: a link from content or from the server cannot launch anything else.
class UrlLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static bool isAllowed(const QUrl& url);
    // Returns whether the address was handed to an application.
    Q_INVOKABLE bool open(const QUrl& url);
};

} // namespace quillora
