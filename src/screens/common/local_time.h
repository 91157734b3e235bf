#pragma once

#include "logic/clock.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <chrono>

namespace quillora {

// An instant in the computer's local time, for the texts that speak of hours and days.
inline QDateTime localDateTime(TimePoint t)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// The locale that names days and months in the interface language.
inline QLocale interfaceLocale(const QString& lang)
{
    return lang == QLatin1String("en") ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                       : QLocale(QLocale::French, QLocale::France);
}

} // namespace quillora
