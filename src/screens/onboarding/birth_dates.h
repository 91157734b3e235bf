#pragma once

#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The birth-date field's rules for QML, over "YYYY-MM-DD" texts.
class BirthDates : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "05/03/1990"; empty for no date.
    Q_INVOKABLE static QString display(const QString& iso);
    // Where the picker opens and what it allows, as of today: "start", "earliest", "latest".
    Q_INVOKABLE static QVariantMap pickerRange(const QString& iso);
    // Today in local time, by the root state's clock.
    static QDate today();
};

} // namespace quillora
