#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quillora {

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
