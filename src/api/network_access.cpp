#include "api/network_access.h"

#include "api/server_url.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>

namespace quillora {
namespace {

class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (isLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

std::unique_ptr<QNetworkAccessManager> createNetworkAccess()
{
    auto nam = std::make_unique<QNetworkAccessManager>();
    nam->setProxyFactory(new SystemProxyFactory); // the manager takes ownership
    return nam;
}

} // namespace quillora
