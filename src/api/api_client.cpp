/*
 * Turns calls on the programme server into HTTP requests, and the answers into typed records, raw
 * bytes or exceptions. Requests normally go through get or post to one shared client that applies
 * the time limits; getJson and postJson add the status check and the parsing, and a reader
 * function then builds the result. Where a 404 is an ordinary outcome, the method looks at the raw
 * response before parsing it. The methods are coroutines or return the client's task, so the
 * ApiClient must outlive the tasks it hands out.
 */
#include "api/api_client.h"

#include "api/api_errors.h"
#include "api/delete_later.h"
#include "api/http_exchange.h"
#include "api/json_body.h"
#include "api/network_access.h"
#include "api/server_url.h"
#include "models/json_read.h"
#include "models/json_write.h"

#include <QNetworkAccessManager>

namespace quillora {
namespace {

// Statuses outside 2xx raise ApiException with `message`; a 2xx body must be a JSON object.
Json parseJsonOrThrow(const HttpResponse& response, const std::string& message)
{
    // The status is checked before the body is read, so a 500 with an HTML page is reported as
    // status 500 and not as malformed JSON.
    if (!response.isSuccess())
        throw ApiException(message, response.status);
    return parseJsonObject(response, message);
}

} // namespace

// Packs the two durations into an ExchangeLimits and delegates, so the base URL is checked in one
// place.
ApiClient::ApiClient(const QString& baseUrl, std::chrono::milliseconds startLimit,
                     std::chrono::milliseconds idleLimit)
    : ApiClient(baseUrl, ResponseLimitedClient::defaultLimits(startLimit, idleLimit))
{
}

ApiClient::ApiClient(const QString& baseUrl, ExchangeLimits limits)
    : baseUrl_(checkedBaseUrl(baseUrl)), client_(limits)
{
}

QUrl ApiClient::urlFor(const QString& pathAndQuery) const
{
    // Plain concatenation: the path must bring its leading slash and be percent-encoded already,
    // which is why ids pass through pathSegment first. Strict mode yields an invalid URL for
    // malformed input instead of repairing it.
    return QUrl(baseUrl_ + pathAndQuery, QUrl::StrictMode);
}

QCoro::Task<HttpResponse> ApiClient::get(QString pathAndQuery)
{
    // Not a coroutine itself: it hands back the client's task, and the response arrives whatever
    // its status, for the caller to judge.
    return client_.send(HttpRequest{"GET", urlFor(pathAndQuery), {}, {}});
}

QCoro::Task<HttpResponse> ApiClient::post(QString path, Json body)
{
    // The body is serialised before the task is returned, so the Json parameter is not needed
    // while the request runs.
    return client_.send(HttpRequest{"POST", urlFor(path), "application/json", jsonBytes(body)});
}

QCoro::Task<Json> ApiClient::getJson(QString pathAndQuery)
{
    // The path is taken by value because it is used again after the wait, as the error message; a
    // reference could be dangling by then.
    const HttpResponse response = co_await get(pathAndQuery);
    co_return parseJsonOrThrow(response, pathAndQuery.toStdString());
}

QCoro::Task<Json> ApiClient::postJson(QString path, Json body)
{
    const HttpResponse response = co_await post(path, std::move(body));
    co_return parseJsonOrThrow(response, path.toStdString());
}

QCoro::Task<ReferenceLists> ApiClient::getReference(std::int64_t adminSince, std::int64_t regionSince)
{
    // The two cursors are independent. With 5 and 9 the path ends in "adminSince=5&regionSince=9".
    const QString path =
        QStringLiteral("/api/reference?adminSince=%1&regionSince=%2").arg(adminSince).arg(regionSince);
    co_return readReferenceAnswer(co_await getJson(path));
}

QCoro::Task<std::vector<Course>> ApiClient::getContent(std::int64_t since)
{
    const QString path = QStringLiteral("/api/content?since=%1").arg(since);
    co_return readContentAnswer(co_await getJson(path));
}

QCoro::Task<std::vector<CourseResource>> ApiClient::getResources(std::int64_t since)
{
    const QString path = QStringLiteral("/api/resources?since=%1").arg(since);
    co_return readResourcesAnswer(co_await getJson(path));
}

QCoro::Task<UpsertedLearner> ApiClient::upsertLearner(Learner learner)
{
    Json body = learner.toJson();
    co_return readUpsertedLearnerAnswer(co_await postJson(QStringLiteral("/api/learners"), std::move(body)));
}

QCoro::Task<std::optional<RestoredAccount>> ApiClient::restoreLearner(std::string birthDate,
                                                                      std::string phone)
{
    // Serves both as the path and as the message of any exception.
    static const char* const what = "/api/learners/restore";
    Json body = Json::object();
    body["phone"] = phone;
    body["birthDate"] = birthDate;
    const HttpResponse response = co_await post(QString::fromLatin1(what), std::move(body));
    // Has to come before parseJsonOrThrow, which would turn the 404 into an exception. An empty
    // result therefore means the server found no match, while other failures still throw.
    if (response.status == 404)
        co_return std::nullopt;
    co_return readRestoreAnswer(parseJsonOrThrow(response, what));
}

QCoro::Task<Json> ApiClient::submitPlacement(std::string learnerId, std::string courseId,
                                             std::map<std::string, std::string> answers)
{
    Json body = Json::object();
    body["learnerId"] = learnerId;
    body["courseId"] = courseId;
    body["answers"] = std::move(answers); // an object, its members in key order
    co_return co_await postJson(QStringLiteral("/api/placement/submit"), std::move(body));
}

QCoro::Task<CommunityLinks> ApiClient::getCommunityLinks()
{
    co_return readCommunityAnswer(co_await getJson(QStringLiteral("/api/community")));
}

QCoro::Task<StatsUploadResult> ApiClient::uploadStats(std::vector<Attempt> attempts,
                                                      std::vector<Enrollment> enrollments,
                                                      std::vector<Progress> progress,
                                                      std::vector<Session> sessions)
{
    static const char* const what = "/api/stats";
    // All four lists travel in one request, whose size is up to the caller. A status outside 2xx
    // throws before any result is built, so the caller then has no confirmation for any of the
    // records.
    Json body = Json::object();
    body["attempts"] = recordsToJson(attempts);
    body["progress"] = recordsToJson(progress);
    body["sessions"] = recordsToJson(sessions);
    body["enrollments"] = recordsToJson(enrollments);
    body["platform"] = "windows";
    co_return readStatsAnswer(co_await postJson(QString::fromLatin1(what), std::move(body)));
}

QCoro::Task<std::optional<Json>> ApiClient::getPlacementAdvice(std::string learnerId)
{
    // The id is encoded for the URL, while the error message below carries it as given.
    const QString path = QStringLiteral("/api/placement/") + pathSegment(learnerId);
    const HttpResponse response = co_await get(path);
    if (response.status == 404)
        co_return std::nullopt;
    co_return parseJsonOrThrow(response, "GET /api/placement/" + learnerId);
}

QCoro::Task<QByteArray> ApiClient::downloadResourceFile(std::string id, DownloadProgress onProgress,
                                                       std::shared_ptr<RequestCancel> cancel)
{
    HttpRequest request{"GET", urlFor(QStringLiteral("/api/resources/%1/file").arg(pathSegment(id))), {}, {}};
    // The callback and the cancel handle travel with the request, which is why it is built here
    // and not by get. The handle is shared, so a caller that kept its own copy can still use it
    // during the download.
    request.onProgress = std::move(onProgress);
    request.cancel = std::move(cancel);
    const HttpResponse response = co_await client_.send(std::move(request));
    // The body is a file, not JSON, so the status is checked here. A 404 is an error too, and
    // gives "GET /api/resources/r1/file → 404" for the id r1.
    if (!response.isSuccess())
        throw UnexpectedStatusError(
            "GET /api/resources/" + id + "/file \u2192 " + std::to_string(response.status), response.status);
    co_return response.body;
}

QCoro::Task<QByteArray> ApiClient::downloadCertificate(CertificateRequest request)
{
    Json body = request.toJson();
    const HttpResponse response = co_await post(QStringLiteral("/api/certificate"), std::move(body));
    // Without this check, the body of an error answer would be returned as if it were the
    // certificate.
    if (!response.isSuccess())
        throw ApiException("/api/certificate", response.status);
    co_return response.body;
}

QCoro::Task<bool> ApiClient::deleteLearner(std::string learnerId, std::string matricule, std::string phone)
{
    Json body = Json::object();
    body["matricule"] = matricule;
    body["phone"] = phone;
    // Built by hand because post fixes both the method and the content type; the body is still
    // JSON, sent here as plain text.
    HttpRequest request{"DELETE", urlFor(QStringLiteral("/api/learners/") + pathSegment(learnerId)),
                        "text/plain; charset=utf-8", jsonBytes(body)};
    // A one-off client of its own, so that stopping a synchronisation does not cut the deletion;
    // the usual limit on the start of the answer, so that a server that never answers ends in an
    // error the learner sees instead of a button busy for ever. Released from the event loop: when
    // the limit runs out, this coroutine ends inside the reply's own signal, and destroying the
    // manager here would delete the reply while Qt is still in it.
    const DeletedLater<QNetworkAccessManager> oneOff(createNetworkAccess().release());
    const HttpResponse response = co_await exchange(*oneOff, std::move(request), client_.limits());
    // Only 204 counts as deleted and 404 gives false; any other status, even a 200, reaches the
    // throw at the end.
    if (response.status == 204)
        co_return true;
    if (response.status == 404)
        co_return false;
    throw ApiException("delete_learner_failed", response.status);
}

} // namespace quillora
