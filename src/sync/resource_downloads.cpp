/*
 * Runs each resource download as a coroutine and keeps one entry per resource id for as long as it
 * is under way. start() adds the entry, progress callbacks update its byte counts, and run()
 * removes it before announcing the outcome. Cancelling only triggers the shared token; the
 * coroutine then ends along its usual path. Once closing_ is set, nothing touches the entries or
 * emits signals.
 */
#include "sync/resource_downloads.h"

#include "api/api_errors.h"
#include "sync/resource_service.h"

#include <QPointer>
#include <QtDebug>

namespace quillora {

// service_ keeps a reference to files_, so files_ has to be declared, and thus initialised, before
// it.
ResourceDownloads::ResourceDownloads(LearningRepository& repository, ApiClient& api, const std::string& databasePath,
                                     QObject* parent)
    : QObject(parent), files_(IoResourceFiles::forProfile(databasePath, nullptr)),
      service_(new ResourceService(repository, api, files_, this))
{
}

ResourceDownloads::~ResourceDownloads()
{
    // Set before cancelling: a coroutine resumed by cancel() then returns without erasing its
    // entry, which would upset the loop over transfers_.
    closing_ = true;
    for (auto& [id, transfer] : transfers_)
        transfer.cancel->cancel();
}

bool ResourceDownloads::start(const CourseResource& resource)
{
    if (closing_ || transfers_.contains(resource.id))
        return false;
    auto cancel = std::make_shared<RequestCancel>();
    // Registered before run(), which starts executing at once and expects to find the entry.
    transfers_[resource.id] = Transfer{0, -1, cancel};
    run(resource, cancel);
    return true;
}

void ResourceDownloads::cancel(const std::string& resourceId)
{
    const auto found = transfers_.find(resourceId);
    if (found == transfers_.end())
        return;
    // Stopped from the event loop rather than inside the caller: the download ends at once and
    // the caller's own state changes under it.
    QMetaObject::invokeMethod(this, [cancel = found->second.cancel] { cancel->cancel(); }, Qt::QueuedConnection);
}

const ResourceDownloads::Transfer* ResourceDownloads::transfer(const std::string& resourceId) const
{
    const auto found = transfers_.find(resourceId);
    return found == transfers_.end() ? nullptr : &found->second;
}

QCoro::Task<> ResourceDownloads::run(CourseResource resource, std::shared_ptr<RequestCancel> cancel)
{
    QPointer<ResourceDownloads> self(this);
    const std::string id = resource.id;
    // A named callback rather than a temporary in the awaited call: GCC 12 destroys such
    // temporaries of a co_await expression twice.
    DownloadProgress progress = [self, id](std::int64_t received, std::int64_t total) {
        if (!self || self->closing_)
            return;
        const auto found = self->transfers_.find(id);
        if (found == self->transfers_.end())
            return;
        found->second.received = received;
        found->second.total = total;
        emit self->progressed(QString::fromStdString(id));
    };
    Outcome outcome = Outcome::saved;
    try {
        co_await service_->download(resource, std::move(progress), cancel);
    } catch (const RequestCancelled&) {
        outcome = Outcome::cancelled;
    } catch (const std::exception& e) {
        qWarning().noquote() << "resource" << QString::fromStdString(id) << "not downloaded:" << e.what();
        outcome = Outcome::failed;
    }
    // The QPointer covers an object already destroyed, closing_ one whose destructor is still
    // running.
    if (!self || self->closing_)
        co_return;
    // Erased before the signal, so a slot may call start() again for the same resource.
    transfers_.erase(id);
    emit ended(QString::fromStdString(id), outcome);
}

} // namespace quillora
