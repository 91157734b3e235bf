/*
 * Works out the allowed birth dates and converts dates to and from text. Nothing here reads a
 * clock: the caller passes today. An invalid date becomes an empty text.
 */
#include "screens/onboarding/birth_date.h"

#include <algorithm>

namespace quillora {

namespace {

// Forms the date from year, month and day and lets an impossible day roll over into the next
// month: 29 February of a common year is 1 March.
QDate rolledDate(int year, int month, int day)
{
    // 29 February 2028 less 18 years: 1 February 2010 plus 28 days is 1 March 2010.
    return QDate(year, month, 1).addDays(day - 1);
}

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

BirthDateRange birthDateRange(QDate today)
{
    return {QDate(today.year() - 80, 1, 1), rolledDate(today.year() - 18, today.month(), today.day())};
}

QDate birthDatePickerStart(QDate value, QDate today)
{
    const BirthDateRange range = birthDateRange(today);
    const QDate start = value.isValid() ? value : QDate(today.year() - 35, 1, 1);
    // The clamp needs earliest to be no later than latest, which 80 and 18 years back ensure.
    return std::clamp(start, range.earliest, range.latest);
}

QString birthDateIso(QDate date)
{
    if (!date.isValid())
        return {};
    return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) + QLatin1Char('-') +
           padded(date.day(), 2);
}

QDate parseBirthDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only the character after the date is checked: "1990-03-05T08:00" is read, "1990-03-051" is
    // not.
    if (trimmed.size() < 10 ||
        (trimmed.size() > 10 && trimmed[10] != QLatin1Char('T') && trimmed[10] != QLatin1Char(' ')))
        return {};
    return QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString birthDateDisplay(QDate date)
{
    if (!date.isValid())
        return {};
    return padded(date.day(), 2) + QLatin1Char('/') + padded(date.month(), 2) + QLatin1Char('/') +
           QString::number(date.year());
}

} // namespace quillora
