#pragma once

#include "api/http_message.h"
#include "models/course_resource.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

namespace quillora {

class ApiClient;
class IoResourceFiles;
class LearningRepository;

// What the resources screen does with a module's resources: list, download, open, remove.
// Created by the screen; a download that ends after the screen has gone touches nothing.
class ResourceService : public QObject {
    Q_OBJECT
public:
    ResourceService(LearningRepository& repository, ApiClient& api, IoResourceFiles& files,
                    QObject* parent = nullptr);

    // The module's resources; a recorded file that no longer exists is forgotten.
    std::vector<LocalResource> list(const std::string& courseId);

    // Fetches the file, saves it under the resource's id and records its path. Any failure stops
    // there and reaches the caller; `onProgress` reports the bytes received for a progress bar and
    // `cancel` stops the download (RequestCancelled). The file is written only once it has
    // arrived whole, so a failed or cancelled download leaves no file under its name.
    // A resource whose id is not a plain file name is refused before anything is fetched.
    QCoro::Task<LocalResource> download(CourseResource resource, DownloadProgress onProgress = {},
                                        std::shared_ptr<RequestCancel> cancel = {});

    // Opens the downloaded file; false when there is none or the system could not open it.
    bool open(const LocalResource& resource);

    // Deletes this profile's copy and forgets it.
    void removeDownload(const LocalResource& resource);

private:
    LearningRepository& repository_;
    ApiClient& api_;
    IoResourceFiles& files_;
};

} // namespace quillora
