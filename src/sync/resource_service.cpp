#include "sync/resource_service.h"

#include "api/api_client.h"
#include "data/learning_repository.h"
#include "logic/file_names.h"
#include "logic/mime_extension.h"
#include "sync/io_resource_files.h"

#include <QPointer>

#include <stdexcept>

namespace quillora {

ResourceService::ResourceService(LearningRepository& repository, ApiClient& api, IoResourceFiles& files,
                                 QObject* parent)
    : QObject(parent), repository_(repository), api_(api), files_(files)
{
}

std::vector<LocalResource> ResourceService::list(const std::string& courseId)
{
    std::vector<LocalResource> resources = repository_.listResources(courseId);
    for (LocalResource& local : resources) {
        // A file deleted behind the profile's back (by hand, or by another profile sharing an
        // older download) is no longer available offline: its tile offers the download again.
        if (local.localPath && !files_.exists(*local.localPath)) {
            repository_.clearResourceLocalPath(local.resource.id);
            local.localPath.reset();
        }
    }
    return resources;
}

QCoro::Task<LocalResource> ResourceService::download(CourseResource resource, DownloadProgress onProgress,
                                                     std::shared_ptr<RequestCancel> cancel)
{
    if (!isPlainFileName(resource.id))
        throw std::invalid_argument("refused resource id \"" + resource.id + "\": not a plain file name");
    QPointer<ResourceService> self(this);
    const QByteArray bytes = co_await api_.downloadResourceFile(resource.id, std::move(onProgress), std::move(cancel));
    if (!self)
        throw std::runtime_error("download of " + resource.id + " abandoned: its screen has closed");
    const std::string path = files_.save(resource.id, extensionForMime(resource.mimeType), bytes);
    repository_.setResourceLocalPath(resource.id, path);
    co_return LocalResource{std::move(resource), path};
}

bool ResourceService::open(const LocalResource& resource)
{
    return resource.localPath && files_.open(*resource.localPath);
}

void ResourceService::removeDownload(const LocalResource& resource)
{
    // A file saved in the folder all profiles shared may still be listed by another profile: this
    // profile only forgets it.
    if (resource.localPath && files_.owns(*resource.localPath))
        files_.deleteFile(*resource.localPath);
    repository_.clearResourceLocalPath(resource.resource.id);
}

} // namespace quillora
