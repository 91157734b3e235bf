#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace quillora {

// The QML engine's network access, with a disk cache in the data folder, so that a course
// picture seen once still shows offline.
class ImageNetworkFactory final : public QQmlNetworkAccessManagerFactory {
public:
    explicit ImageNetworkFactory(QString cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {}

    // Called by the engine, possibly from its loader threads: each call makes its own objects.
    QNetworkAccessManager* create(QObject* parent) override;

private:
    const QString m_cacheFolder;
};

} // namespace quillora
