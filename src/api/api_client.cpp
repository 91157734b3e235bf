#include "api/api_client.h"

#include "api/api_errors.h"
#include "api/http_exchange.h"
#include "api/json_body.h"
#include "api/network_access.h"
#include "api/server_url.h"
#include "models/json_read.h"
#include "models/json_write.h"

#include <QNetworkAccessManager>

namespace quillora {
namespace {

using namespace json_read;

// Statuses outside 2xx raise ApiException with `message`; a 2xx body must be a JSON object.
Json parseJsonOrThrow(const HttpResponse& response, const std::string& message)
{
    if (!response.isSuccess())
        throw ApiException(message, response.status);
    return parseJsonObject(response, message);
}

// An optional array of strings: absent or null is empty, any element that is not a string fails.
std::vector<std::string> optionalStringArray(const Json& obj, const char* record, const char* key)
{
    if (isMissing(obj, key))
        return {};
    return requiredStringArray(obj, record, key);
}

} // namespace

ApiClient::ApiClient(const QString& baseUrl, std::chrono::milliseconds startLimit)
    : baseUrl_(checkedBaseUrl(baseUrl)), client_(startLimit)
{
}

QUrl ApiClient::urlFor(const QString& pathAndQuery) const
{
    return QUrl(baseUrl_ + pathAndQuery, QUrl::StrictMode);
}

QCoro::Task<HttpResponse> ApiClient::get(QString pathAndQuery)
{
    return client_.send(HttpRequest{"GET", urlFor(pathAndQuery), {}, {}});
}

QCoro::Task<HttpResponse> ApiClient::post(QString path, Json body)
{
    return client_.send(HttpRequest{"POST", urlFor(path), "application/json", jsonBytes(body)});
}

QCoro::Task<Json> ApiClient::getJson(QString pathAndQuery)
{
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
    const QString path =
        QStringLiteral("/api/reference?adminSince=%1&regionSince=%2").arg(adminSince).arg(regionSince);
    const Json answer = co_await getJson(path);
    co_return decodeAnswer("/api/reference", [&] {
        return ReferenceLists{
            requiredObjectArray<Administration>(answer, "/api/reference", "administrations",
                                                Administration::fromJson),
            requiredObjectArray<Region>(answer, "/api/reference", "regions", Region::fromJson)};
    });
}

QCoro::Task<std::vector<Course>> ApiClient::getContent(std::int64_t since)
{
    const QString path = QStringLiteral("/api/content?since=%1").arg(since);
    const Json answer = co_await getJson(path);
    co_return decodeAnswer("/api/content", [&] {
        return requiredObjectArray<Course>(answer, "/api/content", "courses", Course::fromJson);
    });
}

QCoro::Task<std::vector<CourseResource>> ApiClient::getResources(std::int64_t since)
{
    const QString path = QStringLiteral("/api/resources?since=%1").arg(since);
    const Json answer = co_await getJson(path);
    co_return decodeAnswer("/api/resources", [&] {
        return requiredObjectArray<CourseResource>(answer, "/api/resources", "resources",
                                                   CourseResource::fromJson);
    });
}

QCoro::Task<UpsertedLearner> ApiClient::upsertLearner(Learner learner)
{
    Json body = learner.toJson();
    const Json answer = co_await postJson(QStringLiteral("/api/learners"), std::move(body));
    co_return decodeAnswer("/api/learners", [&] {
        return UpsertedLearner{requiredString(answer, "/api/learners", "id"),
                               requiredBool(answer, "/api/learners", "merged")};
    });
}

QCoro::Task<std::optional<RestoredAccount>> ApiClient::restoreLearner(std::string birthDate,
                                                                      std::string phone)
{
    static const char* const what = "/api/learners/restore";
    Json body = Json::object();
    body["phone"] = phone;
    body["birthDate"] = birthDate;
    const HttpResponse response = co_await post(QString::fromLatin1(what), std::move(body));
    if (response.status == 404)
        co_return std::nullopt;
    const Json answer = parseJsonOrThrow(response, what);
    co_return decodeAnswer(what, [&] {
        const auto learner = answer.find("learner");
        if (learner == answer.end() || !learner->is_object())
            throw DecodeError(what, "learner", "expected an object");
        return RestoredAccount{
            Learner::fromJson(*learner),
            requiredObjectArray<Progress>(answer, what, "progress", Progress::fromJson),
            requiredObjectArray<Attempt>(answer, what, "attempts", Attempt::fromJson),
            requiredObjectArray<Enrollment>(answer, what, "enrollments", Enrollment::fromJson),
            requiredStringArray(answer, what, "approvedCertificates")};
    });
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
    const Json answer = co_await getJson(QStringLiteral("/api/community"));
    co_return decodeAnswer("/api/community", [&] {
        return CommunityLinks{optionalString(answer, "/api/community", "telegram").value_or(""),
                              optionalString(answer, "/api/community", "whatsapp").value_or("")};
    });
}

QCoro::Task<StatsUploadResult> ApiClient::uploadStats(std::vector<Attempt> attempts,
                                                      std::vector<Enrollment> enrollments,
                                                      std::vector<Progress> progress,
                                                      std::vector<Session> sessions)
{
    static const char* const what = "/api/stats";
    Json body = Json::object();
    body["attempts"] = recordsToJson(attempts);
    body["progress"] = recordsToJson(progress);
    body["sessions"] = recordsToJson(sessions);
    body["enrollments"] = recordsToJson(enrollments);
    body["platform"] = "windows";
    const Json answer = co_await postJson(QString::fromLatin1(what), std::move(body));
    co_return decodeAnswer(what, [&] {
        return StatsUploadResult{optionalStringArray(answer, what, "acceptedIds"),
                                 optionalStringArray(answer, what, "approvedCertificates"),
                                 optionalStringArray(answer, what, "staffWithdrawnCourses")};
    });
}

QCoro::Task<std::optional<Json>> ApiClient::getPlacementAdvice(std::string learnerId)
{
    const QString path = QStringLiteral("/api/placement/") + pathSegment(learnerId);
    const HttpResponse response = co_await get(path);
    if (response.status == 404)
        co_return std::nullopt;
    co_return parseJsonOrThrow(response, "GET /api/placement/" + learnerId);
}

QCoro::Task<QByteArray> ApiClient::downloadResourceFile(std::string id, DownloadProgress onProgress)
{
    HttpRequest request{"GET", urlFor(QStringLiteral("/api/resources/%1/file").arg(pathSegment(id))), {}, {}};
    request.onProgress = std::move(onProgress);
    const HttpResponse response = co_await client_.send(std::move(request));
    if (!response.isSuccess())
        throw UnexpectedStatusError(
            "GET /api/resources/" + id + "/file \u2192 " + std::to_string(response.status), response.status);
    co_return response.body;
}

QCoro::Task<QByteArray> ApiClient::downloadCertificate(CertificateRequest request)
{
    Json body = request.toJson();
    const HttpResponse response = co_await post(QStringLiteral("/api/certificate"), std::move(body));
    if (!response.isSuccess())
        throw ApiException("/api/certificate", response.status);
    co_return response.body;
}

QCoro::Task<bool> ApiClient::deleteLearner(std::string learnerId, std::string matricule, std::string phone)
{
    Json body = Json::object();
    body["matricule"] = matricule;
    body["phone"] = phone;
    HttpRequest request{"DELETE", urlFor(QStringLiteral("/api/learners/") + pathSegment(learnerId)),
                        "text/plain; charset=utf-8", jsonBytes(body)};
    // A one-off client of its own, without the response-start limit.
    const auto oneOff = createNetworkAccess();
    const HttpResponse response = co_await exchange(*oneOff, std::move(request), std::nullopt);
    if (response.status == 204)
        co_return true;
    if (response.status == 404)
        co_return false;
    throw ApiException("delete_learner_failed", response.status);
}

} // namespace quillora
