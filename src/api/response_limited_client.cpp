#include "api/response_limited_client.h"

#include "api/http_exchange.h"
#include "api/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quillora {

ResponseLimitedClient::ResponseLimitedClient(ExchangeLimits limits)
    : inner_(createNetworkAccess()), limits_(limits)
{
}

ResponseLimitedClient::~ResponseLimitedClient() = default;

QCoro::Task<HttpResponse> ResponseLimitedClient::send(HttpRequest request)
{
    const std::function<void()> onAnswer = onAnswer_; // the client may be gone once it has arrived
    HttpResponse response = co_await exchange(*inner_, std::move(request), limits_);
    if (onAnswer)
        onAnswer();
    co_return response;
}

void ResponseLimitedClient::abortAll()
{
    // Replies are children of the manager that made them.
    const auto replies = inner_->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    for (QNetworkReply* reply : replies)
        reply->abort();
}

} // namespace quillora
