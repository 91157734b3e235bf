#include "api/http_exchange.h"

#include "api/api_errors.h"
#include "api/content_encoding.h"
#include "api/delete_later.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace quillora {
namespace {

// A bound on an inflated answer, far above any real one, against compression bombs.
constexpr qint64 kDecompressedLimit = 1024LL * 1024 * 1024;

QNetworkReply* start(QNetworkAccessManager& nam, const HttpRequest& request)
{
    QNetworkRequest req(request.url);
    // Announcing the encodings ourselves turns off Qt's decompression; decodeContent does it.
    req.setRawHeader("Accept-Encoding", kAcceptedEncodings);
    if (!request.contentType.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    if (request.method == "GET")
        return nam.get(req);
    if (request.method == "POST")
        return nam.post(req, request.body);
    return nam.sendCustomRequest(req, request.method, request.body);
}

// Errors of the transport itself, as opposed to the ones Qt derives from an HTTP status: the answer,
// if any, is incomplete.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure;
}

std::string describe(const HttpRequest& request)
{
    return request.method.toStdString() + " " + request.url.toDisplayString().toStdString();
}

// Points the request's cancel handle at the reply while it is in flight, and away from it once
// the exchange is over, however it ends.
class CancelHook {
public:
    CancelHook(std::shared_ptr<RequestCancel> cancel, QNetworkReply* reply) : cancel_(std::move(cancel))
    {
        if (cancel_)
            // Aborted from the event loop: a reply aborted inside one of its own signals (a
            // progress report) does not always finish.
            cancel_->setAbort([reply = QPointer<QNetworkReply>(reply)] {
                if (reply)
                    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
            });
    }
    ~CancelHook()
    {
        if (cancel_)
            cancel_->setAbort({});
    }
    CancelHook(const CancelHook&) = delete;
    CancelHook& operator=(const CancelHook&) = delete;

private:
    std::shared_ptr<RequestCancel> cancel_;
};


// Which stretch of the exchange a reply is in, each with its own limit.
class ExchangeWatch {
public:
    enum class Stretch { setUp, sending, awaitingAnswer, receiving };

    ExchangeWatch(QNetworkReply* reply, const ExchangeLimits& limits, bool hasBody)
        : reply_(reply), limits_(limits), hasBody_(hasBody)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, reply, [this] {
            expired_ = stretch_;
            reply_->abort();
        });
        // Qt reports the request as sent once its headers are written, and the body as it is taken
        // by the connection: the answer is awaited only once the last byte of the body has gone.
        QObject::connect(reply, &QNetworkReply::requestSent, &timer_, [this] {
            if (!hasBody_)
                enter(Stretch::awaitingAnswer);
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &timer_, [this](qint64 sent, qint64 total) {
            if (stretch_ == Stretch::receiving || !hasBody_ || sent <= 0)
                return;
            enter(sent >= total ? Stretch::awaitingAnswer : Stretch::sending);
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer_, [this] { enter(Stretch::receiving); });
        QObject::connect(reply, &QNetworkReply::readyRead, &timer_, [this] { enter(Stretch::receiving); });
        enter(Stretch::setUp);
    }

    // The stretch whose limit ran out, if one did.
    std::optional<Stretch> expired() const { return expired_; }

    std::string describeExpiry() const
    {
        const auto ms = [](const std::optional<std::chrono::milliseconds>& limit) {
            return std::to_string(limit ? limit->count() : 0) + " ms";
        };
        switch (expired_.value_or(Stretch::setUp)) {
        case Stretch::setUp:
            return "no connection to the server within " + ms(limits_.setUp);
        case Stretch::sending:
            return "the request stopped going out for " + ms(limits_.sendStall);
        case Stretch::awaitingAnswer:
            return "no response within " + ms(limits_.responseStart);
        case Stretch::receiving:
            return "the answer stopped arriving for " + ms(limits_.bodyIdle);
        }
        return "time limit";
    }

private:
    // Entering a stretch, or moving on within one, starts its limit again.
    void enter(Stretch stretch)
    {
        stretch_ = stretch;
        const std::optional<std::chrono::milliseconds>& limit = limitOf(stretch);
        if (limit)
            timer_.start(*limit);
        else
            timer_.stop();
    }

    const std::optional<std::chrono::milliseconds>& limitOf(Stretch stretch) const
    {
        switch (stretch) {
        case Stretch::setUp:
            return limits_.setUp;
        case Stretch::sending:
            return limits_.sendStall;
        case Stretch::awaitingAnswer:
            return limits_.responseStart;
        case Stretch::receiving:
            break;
        }
        return limits_.bodyIdle;
    }

    QNetworkReply* reply_;
    const ExchangeLimits limits_;
    const bool hasBody_;
    QTimer timer_;
    Stretch stretch_ = Stretch::setUp;
    std::optional<Stretch> expired_;
};

TransportFailure transportFailureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return TransportFailure::offline;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
        return TransportFailure::unreachable;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportFailure::certificate;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return TransportFailure::proxyLogin;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return TransportFailure::proxyRefused;
    default:
        return TransportFailure::other;
    }
}

} // namespace

QCoro::Task<HttpResponse> exchange(QNetworkAccessManager& nam, HttpRequest request, ExchangeLimits limits)
{
    if (request.cancel && request.cancel->cancelled())
        throw RequestCancelled(describe(request) + ": cancelled before it was sent");
    const DeletedLater<QNetworkReply> reply(start(nam, request));
    QNetworkReply* raw = reply.get();
    const CancelHook cancelHook(request.cancel, raw);
    ExchangeWatch watch(raw, limits, !request.body.isEmpty());

    // Every piece of the body is reported as it arrives. Qt's own progress signal is held back when
    // it would follow the previous one too closely, so the last piece before the line falls silent
    // (a weak connection's usual pause) would stay unreported, the learner seeing nothing arrive.
    // The body is read only once complete, so what is buffered is what has arrived.
    if (request.onProgress)
        QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, onProgress = request.onProgress] {
            const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
            onProgress(raw->bytesAvailable(), length.isValid() ? length.toLongLong() : -1);
        });

    co_await reply.get();

    if (request.cancel && request.cancel->cancelled())
        throw RequestCancelled(describe(request) + ": cancelled");
    if (watch.expired())
        throw TimeoutError(describe(request) + ": " + watch.describeExpiry());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt derives errors from 4xx and 5xx statuses, which are answers; with a 2xx status any error
    // means the body did not arrive whole.
    const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    if (!status.isValid() || isTransportFailure(reply->error()) ||
        (success && reply->error() != QNetworkReply::NoError))
        throw ConnectionError(describe(request) + ": " + reply->errorString().toStdString(),
                              transportFailureOf(reply->error()));
    HttpResponse response;
    response.status = status.toInt();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    response.body = decodeContent(reply->readAll(), reply->rawHeader("Content-Encoding"), describe(request),
                                  kDecompressedLimit);
    co_return response;
}

} // namespace quillora
