#pragma once

#include "api/response_limited_client.h"
#include "api/http_message.h"
#include "models/activity.h"
#include "models/api_answers.h"
#include "models/certificate_request.h"
#include "models/course.h"
#include "models/course_resource.h"
#include "models/learner.h"
#include "models/reference.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

// The programme server's API: one request per operation, no state, no retries, no storage (the
// synchronisation decides what is worth trying again).
// Failures: ApiException for an unexpected status, ConnectionError and TimeoutError from the HTTP
// layer, DecodeError for an answer of the wrong shape. Belongs to the thread that creates it.
class ApiClient {
public:
    // `baseUrl` must be https, or http on a loopback host (std::invalid_argument otherwise).
    explicit ApiClient(const QString& baseUrl,
                       std::chrono::milliseconds startLimit = ResponseLimitedClient::defaultStartLimit,
                       std::chrono::milliseconds idleLimit = ResponseLimitedClient::defaultIdleLimit);
    ApiClient(const QString& baseUrl, ExchangeLimits limits);

    const QString& baseUrl() const { return baseUrl_; }

    QCoro::Task<ReferenceLists> getReference(std::int64_t adminSince, std::int64_t regionSince);
    QCoro::Task<std::vector<Course>> getContent(std::int64_t since);
    QCoro::Task<std::vector<CourseResource>> getResources(std::int64_t since);
    QCoro::Task<UpsertedLearner> upsertLearner(Learner learner);
    // None when the server knows no such account (404).
    QCoro::Task<std::optional<RestoredAccount>> restoreLearner(std::string birthDate, std::string phone);
    // The server's answer, which callers have no use for.
    QCoro::Task<Json> submitPlacement(std::string learnerId, std::string courseId,
                                      std::map<std::string, std::string> answers);
    QCoro::Task<CommunityLinks> getCommunityLinks();
    QCoro::Task<StatsUploadResult> uploadStats(std::vector<Attempt> attempts,
                                               std::vector<Enrollment> enrollments,
                                               std::vector<Progress> progress, std::vector<Session> sessions);
    // The advice object as received, or none when the server has none (404).
    QCoro::Task<std::optional<Json>> getPlacementAdvice(std::string learnerId);
    // The file's bytes. An unexpected status raises UnexpectedStatusError, not ApiException;
    // `cancel` stops it with RequestCancelled.
    QCoro::Task<QByteArray> downloadResourceFile(std::string id, DownloadProgress onProgress = {},
                                                 std::shared_ptr<RequestCancel> cancel = {});
    // The PDF the server generates for the request.
    QCoro::Task<QByteArray> downloadCertificate(CertificateRequest request);
    // True when deleted (204), false when the server does not know the learner (404). TimeoutError
    // when the answer does not start within the response-start limit.
    QCoro::Task<bool> deleteLearner(std::string learnerId, std::string matricule, std::string phone);

    // Ends every request in flight with ConnectionError (deleteLearner excepted). Client's thread only.
    void abortAll() { client_.abortAll(); }
    // Called after every answer from the server, whatever its status.
    void setOnAnswer(std::function<void()> onAnswer) { client_.setOnAnswer(std::move(onAnswer)); }

private:
    QUrl urlFor(const QString& pathAndQuery) const;
    QCoro::Task<HttpResponse> get(QString pathAndQuery);
    QCoro::Task<HttpResponse> post(QString path, Json body);
    QCoro::Task<Json> getJson(QString pathAndQuery);
    QCoro::Task<Json> postJson(QString path, Json body);

    QString baseUrl_;
    ResponseLimitedClient client_;
};

} // namespace quillora
