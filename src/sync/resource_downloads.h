#pragma once

#include "api/http_message.h"
#include "models/course_resource.h"
#include "sync/io_resource_files.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace quillora {

class ApiClient;
class LearningRepository;
class ResourceService;

// The resource downloads of the open profile. They belong to the profile, not to the page that
// started them: leaving the resources page lets them finish and store their files, and coming
// back shows where they are. Only a cancellation, or the profile closing, stops one.
class ResourceDownloads : public QObject {
    Q_OBJECT
public:
    struct Transfer {
        std::int64_t received = 0;
        std::int64_t total = -1; // unknown
        std::shared_ptr<RequestCancel> cancel;
    };
    enum class Outcome { saved, cancelled, failed };

    // Files go to the profile's own folder beside `databasePath`.
    ResourceDownloads(LearningRepository& repository, ApiClient& api, const std::string& databasePath,
                      QObject* parent = nullptr);
    // Stops every download still running; none of them writes anything afterwards.
    ~ResourceDownloads() override;

    // Starts fetching the file; false when it is already on its way.
    bool start(const CourseResource& resource);
    // Stops the download from the event loop (a button may be the caller); `ended` follows.
    void cancel(const std::string& resourceId);
    // The download on its way, or null.
    const Transfer* transfer(const std::string& resourceId) const;

signals:
    void progressed(const QString& resourceId);
    void ended(const QString& resourceId, quillora::ResourceDownloads::Outcome outcome);

private:
    QCoro::Task<> run(CourseResource resource, std::shared_ptr<RequestCancel> cancel);

    IoResourceFiles files_;
    ResourceService* service_;
    std::map<std::string, Transfer> transfers_;
    bool closing_ = false;
};

} // namespace quillora
