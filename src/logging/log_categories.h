#pragma once

// The areas the application's messages are filed under, so that support staff can tell them apart
// in the support log and turn on the debugging messages of one area
// (QT_LOGGING_RULES="quillora.sync.debug=true") or of all (--verbose).
// Messages carry ids, counts and error texts, never a learner's name, phone or staff number.

#include <QLoggingCategory>

namespace quillora {

Q_DECLARE_LOGGING_CATEGORY(lcApp)     // quillora.app: start, version, data folder, other starts
Q_DECLARE_LOGGING_CATEGORY(lcStorage) // quillora.storage: registry, databases, settings
Q_DECLARE_LOGGING_CATEGORY(lcSync)    // quillora.sync: synchronisation runs and their steps
Q_DECLARE_LOGGING_CATEGORY(lcNet)     // quillora.net: server calls outside synchronisation
Q_DECLARE_LOGGING_CATEGORY(lcUi)      // quillora.ui: screens, navigation, fonts, windows

} // namespace quillora
