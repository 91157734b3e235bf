#pragma once

#include <QDate>
#include <QString>

namespace quillora {

// The dates a learner may give as date of birth: from 1 January 80 years back to the day that
// makes the learner 18 today.
struct BirthDateRange {
    QDate earliest;
    QDate latest;
};

BirthDateRange birthDateRange(QDate today);

// Where the date picker opens: the chosen date, or 1 January 35 years back. A stored date outside
// the range (received from elsewhere) opens the picker on the nearest allowed day instead.
QDate birthDatePickerStart(QDate value, QDate today);

// "1990-03-05": the form stored on the learner and sent to the server.
QString birthDateIso(QDate date);

// Reads a stored date of birth ("1990-03-05", also with a time part after it); an invalid date
// when the text cannot be read.
QDate parseBirthDate(const QString& text);

// "05/03/1990", as the field shows it.
QString birthDateDisplay(QDate date);

} // namespace quillora
