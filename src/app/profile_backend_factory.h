#pragma once

#include "app/profile_backend.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace quillora {

// The backend over the registry and profile databases of one data folder, talking to one server.
std::unique_ptr<ProfileBackend> makeProfileBackend(const QString& dataDir, const QUrl& serverUrl);

} // namespace quillora
