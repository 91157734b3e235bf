#include "logging/log_categories.h"

namespace quillora {

// Information and above by default; debugging messages only when asked for.
Q_LOGGING_CATEGORY(lcApp, "quillora.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "quillora.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSync, "quillora.sync", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "quillora.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "quillora.ui", QtInfoMsg)

} // namespace quillora
