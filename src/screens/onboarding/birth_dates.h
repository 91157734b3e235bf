#pragma once

#include <QDate>
#include <QObject>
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
    // Where the picker opens for the value `iso`, and the first and last dates it allows, as of
    // today.
    Q_INVOKABLE static QString pickerStart(const QString& iso);
    Q_INVOKABLE static QString earliest();
    Q_INVOKABLE static QString latest();
    // Today in local time, by the root state's clock.
    static QDate today();
};

} // namespace quillora
