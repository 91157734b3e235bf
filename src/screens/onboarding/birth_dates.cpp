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
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count()).date();
}

QVariantMap BirthDates::pickerRange(const QString& iso)
{
    const QDate today = BirthDates::today();
    const BirthDateRange range = birthDateRange(today);
    return {{QStringLiteral("start"), birthDateIso(birthDatePickerStart(parseBirthDate(iso), today))},
            {QStringLiteral("earliest"), birthDateIso(range.earliest)},
            {QStringLiteral("latest"), birthDateIso(range.latest)}};
}

} // namespace quillora
