/*
 * Copies a file out of the Qt resources compiled into the program, byte for byte.
 */
#include "app/app_assets.h"

#include <QFile>

#include <stdexcept>

namespace quillora {

std::string readAppAsset(const std::string& name)
{
    // "assets/a.json" becomes ":/assets/a.json", a path in Qt's resource system.
    QFile file(QStringLiteral(":/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("application asset missing: " + name);
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace quillora
