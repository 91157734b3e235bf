#include "api/http_exchange.h"

#include "api/api_errors.h"
#include "api/content_encoding.h"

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

struct DeleteLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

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

} // namespace

QCoro::Task<HttpResponse> exchange(QNetworkAccessManager& nam, HttpRequest request,
                                   std::optional<std::chrono::milliseconds> startLimit,
                                   std::optional<std::chrono::milliseconds> idleLimit)
{
    if (request.cancel && request.cancel->cancelled())
        throw RequestCancelled(describe(request) + ": cancelled before it was sent");
    std::unique_ptr<QNetworkReply, DeleteLater> reply(start(nam, request));
    QNetworkReply* raw = reply.get();
    const CancelHook cancelHook(request.cancel, raw);
    bool timedOut = false;
    bool stalled = false;
    QTimer startTimer;
    if (startLimit) {
        startTimer.setSingleShot(true);
        QObject::connect(&startTimer, &QTimer::timeout, raw, [raw, &timedOut] {
            timedOut = true;
            raw->abort();
        });
        // Headers have arrived: from here on the body may take as long as it needs.
        QObject::connect(raw, &QNetworkReply::metaDataChanged, &startTimer, &QTimer::stop);
        startTimer.start(*startLimit);
    }
    // Counts from the headers and starts again with every piece of the body that arrives.
    QTimer idleTimer;
    if (idleLimit) {
        idleTimer.setSingleShot(true);
        idleTimer.setInterval(*idleLimit);
        QObject::connect(&idleTimer, &QTimer::timeout, raw, [raw, &stalled] {
            stalled = true;
            raw->abort();
        });
        QObject::connect(raw, &QNetworkReply::metaDataChanged, &idleTimer, qOverload<>(&QTimer::start));
        QObject::connect(raw, &QNetworkReply::readyRead, &idleTimer, qOverload<>(&QTimer::start));
    }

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
    if (timedOut)
        throw TimeoutError(describe(request) + ": no response within " + std::to_string(startLimit->count()) +
                           " ms");
    if (stalled)
        throw TimeoutError(describe(request) + ": the answer stopped arriving for " +
                           std::to_string(idleLimit->count()) + " ms");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt derives errors from 4xx and 5xx statuses, which are answers; with a 2xx status any error
    // means the body did not arrive whole.
    const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    if (!status.isValid() || isTransportFailure(reply->error()) ||
        (success && reply->error() != QNetworkReply::NoError))
        throw ConnectionError(describe(request) + ": " + reply->errorString().toStdString());
    HttpResponse response;
    response.status = status.toInt();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    response.body = decodeContent(reply->readAll(), reply->rawHeader("Content-Encoding"), describe(request),
                                  kDecompressedLimit);
    co_return response;
}

} // namespace quillora
