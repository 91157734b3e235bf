/*
 * Sends each request through one network manager the client keeps, handing the start limit to the
 * exchange, and can end whatever is still in flight.
 */
#include "api/client_avec_delai.h"

#include "api/http_exchange.h"
#include "api/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quillora {

ClientAvecDelai::ClientAvecDelai(std::chrono::milliseconds startLimit)
    : inner_(createNetworkAccess()), startLimit_(startLimit)
{
}

ClientAvecDelai::~ClientAvecDelai() = default;

QCoro::Task<HttpResponse> ClientAvecDelai::send(HttpRequest request)
{
    return exchange(*inner_, std::move(request), startLimit_);
}

void ClientAvecDelai::abortAll()
{
    // Replies are children of the manager that made them.
    const auto replies = inner_->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    // abort() emits finished at once, so waiting coroutines resume inside this loop; replies
    // released through deleteLater stay valid until it is done.
    for (QNetworkReply* reply : replies)
        reply->abort();
}

} // namespace quillora
