#pragma once

#include "logic/clock.h"
#include "session/profile_file.h"

#include <QString>

namespace quillora {

// "17 May 2024 at 09:05" / "17 mai 2024 à 09:05": when a backup was taken, in local time.
QString backupDateText(TimePoint takenAt, const QString& lang);

// The string key of the message that says why a profile file was refused.
QString profileFileErrorKey(ProfileFileError::Kind kind);

} // namespace quillora
