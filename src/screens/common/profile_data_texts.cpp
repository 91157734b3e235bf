/*
 * Supplies wording for backups and profile files: a translated pattern filled with a local date
 * and time, and the message key for each kind of file error.
 */
#include "screens/common/profile_data_texts.h"

#include "i18n/strings.h"
#include "screens/common/local_time.h"

namespace quillora {

QString backupDateText(TimePoint takenAt, const QString& lang)
{
    const QDateTime at = localDateTime(takenAt);
    const QLocale locale = interfaceLocale(lang);
    // The translation decides the order of the two parts. A backup taken on 9 March at five past
    // seven gives "9 March" and the year for {date}, with no leading zero, and "07:05" for {time}.
    return QString::fromStdString(t(lang.toStdString(), "backups.dateAt"))
        .replace(QStringLiteral("{date}"), locale.toString(at.date(), QStringLiteral("d MMMM yyyy")))
        .replace(QStringLiteral("{time}"), locale.toString(at.time(), QStringLiteral("HH:mm")));
}

QString profileFileErrorKey(ProfileFileError::Kind kind)
{
    // There is no default label, so a compiler can warn when a new kind has no case.
    switch (kind) {
    case ProfileFileError::Kind::unreadable:
        return QStringLiteral("transfer.unreadable");
    case ProfileFileError::Kind::notAProfileFile:
        return QStringLiteral("transfer.notAProfileFile");
    case ProfileFileError::Kind::damaged:
        return QStringLiteral("transfer.damaged");
    case ProfileFileError::Kind::laterVersion:
        return QStringLiteral("transfer.laterVersion");
    case ProfileFileError::Kind::otherServer:
        return QStringLiteral("transfer.otherServer");
    case ProfileFileError::Kind::otherLearner:
        return QStringLiteral("transfer.otherLearner");
    case ProfileFileError::Kind::noLearner:
        return QStringLiteral("transfer.noLearner");
    }
    // Reached only by a value outside the kinds listed above.
    return QStringLiteral("transfer.unreadable");
}

} // namespace quillora
