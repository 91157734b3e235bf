/*
 * Applies the birth-date rules to texts: each call parses its input, asks the rule and formats the
 * result. Today is read again at every call, so the limits move with the clock.
 */
#include "screens/onboarding/birth_dates.h"

#include "app/app_state.h"
#include "screens/onboarding/birth_date.h"

#include <QDateTime>

namespace quillora {

QString BirthDates::display(const QString& iso)
{
    return birthDateDisplay(parseBirthDate(iso));
}

QDate BirthDates::today()
{
    // The root state's clock, so that tests fix "today".
    const Clock& clock = AppState::instance() ? AppState::instance()->clock() : SystemClock::instance();
    // The conversion gives local time, so around midnight the day can differ from the UTC one.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count()).date();
}

QString BirthDates::pickerStart(const QString& iso)
{
    return birthDateIso(birthDatePickerStart(parseBirthDate(iso), today()));
}

QString BirthDates::earliest()
{
    return birthDateIso(birthDateRange(today()).earliest);
}

QString BirthDates::latest()
{
    return birthDateIso(birthDateRange(today()).latest);
}

} // namespace quillora
