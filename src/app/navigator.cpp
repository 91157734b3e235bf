#include "app/navigator.h"

#include <QFile>

namespace quillora {

QUrl Navigator::pageUrl(const QString& page)
{
    const QString path = QStringLiteral(":/Quillora/screens/%1.qml").arg(page);
    return QFile::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl();
}

QString Navigator::pendingMessage(const QString& lang)
{
    return lang == QLatin1String("en") ? QStringLiteral("This section is being prepared.")
                                       : QStringLiteral("Cette section est en cours de préparation.");
}

} // namespace quillora
