#include "api/response_limited_client.h"

#include "api/http_exchange.h"
#include "api/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quillora {

ResponseLimitedClient::ResponseLimitedClient(std::chrono::milliseconds startLimit,
                                             std::chrono::milliseconds idleLimit)
    : inner_(createNetworkAccess()), startLimit_(startLimit), idleLimit_(idleLimit)
{
}

ResponseLimitedClient::~ResponseLimitedClient() = default;

QCoro::Task<HttpResponse> ResponseLimitedClient::send(HttpRequest request)
{
    return exchange(*inner_, std::move(request), startLimit_, idleLimit_);
}

void ResponseLimitedClient::abortAll()
{
    // Replies are children of the manager that made them.
    const auto replies = inner_->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    for (QNetworkReply* reply : replies)
        reply->abort();
}

} // namespace quillora
