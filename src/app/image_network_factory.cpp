#include "app/image_network_factory.h"

#include "api/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

namespace quillora {

namespace {

// Covers are small; this keeps a few hundred of them.
constexpr qint64 kCacheBytes = 50LL * 1024 * 1024;

} // namespace

QNetworkAccessManager* ImageNetworkFactory::create(QObject* parent)
{
    QNetworkAccessManager* network = createNetworkAccess().release();
    network->setParent(parent);
    auto* cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(m_cacheFolder);
    cache->setMaximumCacheSize(kCacheBytes);
    network->setCache(cache);
    return network;
}

} // namespace quillora
