/*
 * Turns ISO birth dates into display text and into the opening date and limits of a date picker.
 */
#include "screens/birth_dates.h"

#include "screens/birth_date.h"

namespace quillora {

QString BirthDates::display(const QString& iso)
{
    return birthDateDisplay(parseBirthDate(iso));
}

QVariantMap BirthDates::pickerRange(const QString& iso)
{
    // Read once, so that the start and both limits agree even when midnight passes meanwhile.
    const QDate today = QDate::currentDate();
    const BirthDateRange range = birthDateRange(today);
    return {{QStringLiteral("start"), birthDateIso(birthDatePickerStart(parseBirthDate(iso), today))},
            {QStringLiteral("earliest"), birthDateIso(range.earliest)},
            {QStringLiteral("latest"), birthDateIso(range.latest)}};
}

} // namespace quillora
