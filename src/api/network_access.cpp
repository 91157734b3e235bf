#include "api/network_access.h"

#include "api/environment_network.h"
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
        // The environment first, read as command-line tools read it (a value without a scheme,
        // all_proxy), which Qt's own reading ignores silently.
        const QString scheme = query.url().scheme().isEmpty() ? query.protocolTag() : query.url().scheme();
        if (const auto proxy = environmentProxy(scheme.toLower(), query.peerHostName(),
                                                [](const char* name) { return qEnvironmentVariable(name); }))
            return {*proxy};
        return systemProxyForQuery(query);
    }
};

} // namespace

std::unique_ptr<QNetworkAccessManager> createNetworkAccess()
{
    trustEnvironmentCertificates();
    auto nam = std::make_unique<QNetworkAccessManager>();
    nam->setProxyFactory(new SystemProxyFactory); // the manager takes ownership
    return nam;
}

} // namespace quillora
