/*
 * Shows a module's resources as tiles and runs their download, opening and removal through a
 * ResourceService built when first needed. The list read from the repository is held in
 * m_resources and the running downloads in m_transfers; tileFor() joins the two into one row, and
 * buildTiles() brings the row model in line with them. A download adds its transfer, updates its
 * own tile as bytes arrive, then drops the transfer and reloads, so that the list read afresh
 * decides which action the tile offers next. Coroutines can outlive the page, so runDownload()
 * checks that the view model is still there before it touches a member after its wait.
 */
#include "screens/course_resources_view_model.h"

#include "api/api_errors.h"
#include "logic/file_size.h"
#include "screens/course_lookup.h"
#include "screens/web_link.h"
#include "sync/io_resource_files.h"
#include "sync/resource_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quillora {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CourseResourcesViewModel::CourseResourcesViewModel(QObject* parent)
    : ScreenModel(parent), m_tiles(RowListModel::of<ResourceTileRow>(this))
{
    // The rows hold texts already localised, so a language change has to rebuild them. The title
    // and the error text are looked up on each read and only need the signal below, which comes
    // after the tiles are rebuilt because slots run in the order they were connected.
    connect(this, &ScreenModel::textsChanged, this, &CourseResourcesViewModel::buildTiles);
    connect(this, &ScreenModel::textsChanged, this, &CourseResourcesViewModel::changed);
}

CourseResourcesViewModel::~CourseResourcesViewModel()
{
    // Leaving the page stops its downloads: nothing would show their end, and a file arriving
    // after the learner left is one they did not wait for.
    m_closing = true;
    // m_closing must be set before this loop: if a cancel resumes runDownload() straight away, the
    // coroutine then returns without erasing from m_transfers, which would break the iteration.
    for (auto& [id, transfer] : m_transfers)
        transfer.cancel->cancel();
}

void CourseResourcesViewModel::setCourseId(const QString& courseId)
{
    // Nothing is read here: the tiles change only when load() runs with the new id.
    if (courseId == m_courseId)
        return;
    m_courseId = courseId;
    emit courseIdChanged();
}

QString CourseResourcesViewModel::title() const
{
    // Empty until a load has succeeded, and also when the course was not found in the list.
    return m_title ? fromStd(m_title->localize(lang().toStdString())) : QString();
}

QString CourseResourcesViewModel::errorText() const
{
    // m_failed is cleared when the next download starts, not by a reload, so the message outlasts
    // the reload that follows the failure.
    return m_failed ? text(QStringLiteral("resources.downloadError")) : QString();
}

ResourceService* CourseResourcesViewModel::service()
{
    // Built once, then reused. A null result is not remembered, so a later call tries again. The
    // order of construction matters: the files use the opener and the service uses the files. With
    // no services the client is null too, which ends the method before services() is dereferenced.
    if (m_service)
        return m_service;
    LearningRepository* repo = repository();
    ApiClient* client = services() ? services()->downloadClient() : nullptr;
    if (!repo || !client)
        return nullptr;
    m_opener = std::make_unique<ServicesUrlOpener>(*services());
    m_files = std::make_unique<IoResourceFiles>(services()->dataFolder(), m_opener.get());
    m_service = new ResourceService(*repo, *client, *m_files, this);
    return m_service;
}

void CourseResourcesViewModel::load()
{
    reload();
}

bool CourseResourcesViewModel::reload()
{
    // Returns true only when the list was read. Both results are gathered in locals and moved into
    // the members after the try block, so an exception cannot leave a new title beside an old
    // list.
    LearningRepository* repo = repository();
    if (!repo)
        return false;
    const std::string courseId = m_courseId.toStdString();
    std::optional<LocalizedText> title;
    std::vector<LocalResource> resources;
    try {
        if (const Course* course = findCourse(repo->listCourses(), courseId))
            title = course->title;
        // Without a server client the list still shows; downloads then fail.
        ResourceService* resourceService = service();
        resources = resourceService ? resourceService->list(courseId) : repo->listResources(courseId);
    } catch (const std::exception& e) {
        // The page stays as it was; a later load tries again.
        qWarning().noquote() << "resources not loaded:" << e.what();
        return false;
    }
    m_title = std::move(title);
    m_resources = std::move(resources);
    buildTiles();
    emit changed();
    return true;
}

// The pointer leads into m_resources, so it holds only until the next successful reload() replaces
// that list. Null before the first load or for an unknown id.
const LocalResource* CourseResourcesViewModel::find(const std::string& resourceId) const
{
    if (!m_resources)
        return nullptr;
    const auto found = std::find_if(m_resources->begin(), m_resources->end(),
                                    [&](const LocalResource& r) { return r.resource.id == resourceId; });
    return found == m_resources->end() ? nullptr : &*found;
}

void CourseResourcesViewModel::download(const QString& resourceId)
{
    runDownload(resourceId.toStdString());
}

// The id is taken by value because the coroutine goes on after download() has returned and its
// argument is gone.
QCoro::Task<> CourseResourcesViewModel::runDownload(std::string resourceId)
{
    // A link, an unknown id or a resource already being downloaded is ignored, which keeps one
    // transfer per resource at most.
    const LocalResource* local = find(resourceId);
    if (!local || local->resource.kind != ResourceKind::file || m_transfers.contains(resourceId))
        co_return;
    // Copied, because another download ending or a removal may reload the list during the wait and
    // leave `local` dangling.
    const CourseResource resource = local->resource;
    auto cancel = std::make_shared<RequestCancel>();
    // A total of -1 means not known yet: tileFor() takes only totals above 0 as known, so the tile
    // starts without a percentage.
    m_transfers[resourceId] = Transfer{0, -1, cancel};
    m_failed = false;
    buildTiles();
    emit changed();

    QPointer<CourseResourcesViewModel> self(this);
    // A named callback rather than a temporary in the awaited call: GCC 12 destroys such
    // temporaries of a co_await expression twice.
    DownloadProgress progress = [self, resourceId](std::int64_t received, std::int64_t total) {
        if (self && !self->m_closing)
            self->onProgress(resourceId, received, total);
    };
    bool failed = false;
    try {
        // With no service, the throw leads to the handler below, so this is logged and shown like
        // any other failed download.
        ResourceService* resourceService = service();
        if (!resourceService)
            throw ConnectionError("this profile talks to no server");
        co_await resourceService->download(resource, std::move(progress), cancel);
    } catch (const RequestCancelled&) {
        // The learner stopped it: not a failure.
    } catch (const std::exception& e) {
        qWarning().noquote() << "resource" << QString::fromStdString(resourceId) << "not downloaded:" << e.what();
        failed = true;
    }
    // The view model may have been destroyed during the wait, or be in its destructor; up to here
    // only the coroutine's own variables are used.
    if (!self || self->m_closing)
        co_return;
    // Erased before the reload, since tileFor() shows progress for as long as a transfer exists.
    m_transfers.erase(resourceId);
    if (failed)
        m_failed = true;
    // A list that cannot be read again stays as it was; the tile still leaves its progress.
    if (!reload()) {
        buildTiles();
        emit changed();
    }
}

// The queued call holds its own share of the cancel object, so it stays valid even if the download
// ends first and its transfer is erased. With `this` as context, Qt drops the call if the view
// model is destroyed before it runs.
void CourseResourcesViewModel::cancelDownload(const QString& resourceId)
{
    const auto found = m_transfers.find(resourceId.toStdString());
    if (found == m_transfers.end())
        return;
    // Stopped from the event loop rather than inside the button's own handler: the download ends
    // at once and its tile changes under the button.
    QMetaObject::invokeMethod(this, [cancel = found->second.cancel] { cancel->cancel(); }, Qt::QueuedConnection);
}

void CourseResourcesViewModel::onProgress(const std::string& resourceId, std::int64_t received, std::int64_t total)
{
    // A report that comes after the transfer was erased is dropped.
    const auto transfer = m_transfers.find(resourceId);
    if (transfer == m_transfers.end() || !m_resources)
        return;
    transfer->second.received = received;
    transfer->second.total = total;
    for (std::size_t i = 0; i < m_resources->size(); ++i)
        if ((*m_resources)[i].resource.id == resourceId) {
            // Row i of the model stands for resource i, as buildTiles() keeps the order of the
            // list. The row is replaced only if something shown differs: going from 25.1 % to 25.2
            // % with the same size text changes nothing.
            const ResourceTileRow row = tileFor((*m_resources)[i]);
            if (!(row == tile(static_cast<int>(i))))
                m_tiles->setRow(static_cast<int>(i), row);
            return;
        }
}

void CourseResourcesViewModel::open(const QString& resourceId)
{
    const LocalResource* local = find(resourceId.toStdString());
    if (!local || !services())
        return;
    if (local->resource.kind == ResourceKind::link) {
        // A link that does not parse strictly or is not a web link is ignored without a message.
        const QUrl url(fromStd(local->resource.url), QUrl::StrictMode);
        if (isWebLink(url))
            services()->openUrl(url);
        return;
    }
    // The file is tried on every call, since the id is compared last; that comparison only stops
    // the signal from repeating for the same file.
    ResourceService* resourceService = service();
    if (resourceService && local->localPath && !resourceService->open(*local) && m_unopenedId != resourceId) {
        m_unopenedId = resourceId;
        emit unopenedChanged();
    }
}

void CourseResourcesViewModel::showUnopenedInFolder()
{
    // Looked up before dismissUnopened(), which clears the id this search needs.
    const LocalResource* local = find(m_unopenedId.toStdString());
    dismissUnopened();
    if (!local || !local->localPath || !services())
        return;
    // The folder is what gets opened, while the message used when that fails gives the full path:
    // for /data/a/x.pdf, /data/a is opened and /data/a/x.pdf is named.
    const QFileInfo file(fromStd(*local->localPath));
    if (!services()->openUrl(QUrl::fromLocalFile(file.absolutePath())))
        emit snackBar(text(QStringLiteral("resources.fileIsIn"))
                          .replace(QStringLiteral("{path}"), QDir::toNativeSeparators(file.absoluteFilePath())));
}

void CourseResourcesViewModel::dismissUnopened()
{
    if (m_unopenedId.isEmpty())
        return;
    m_unopenedId.clear();
    emit unopenedChanged();
}

void CourseResourcesViewModel::remove(const QString& resourceId)
{
    const LocalResource* local = find(resourceId.toStdString());
    ResourceService* resourceService = service();
    // Refused while the same resource is being downloaded, so that a removal does not cross a
    // running transfer.
    if (!local || !resourceService || m_transfers.contains(local->resource.id))
        return;
    try {
        resourceService->removeDownload(*local);
    } catch (const std::exception& e) {
        // Not reported on screen: the tile shows what the list says after reloading.
        qWarning().noquote() << "downloaded resource not removed:" << e.what();
    }
    load();
}

ResourceTileRow CourseResourcesViewModel::tileFor(const LocalResource& local) const
{
    const std::string language = lang().toStdString();
    const CourseResource& resource = local.resource;
    ResourceTileRow row;
    row.resourceId = fromStd(resource.id);
    row.title = fromStd(resource.title.localize(language));
    row.description = resource.description ? fromStd(resource.description->localize(language)) : QString();
    row.link = resource.kind == ResourceKind::link;
    // A link keeps the defaults for the rest: no size, not available offline, no progress.
    if (row.link) {
        row.action = OpenLink;
        return row;
    }
    row.sizeText = fromStd(formatFileSize(resource.sizeBytes));
    row.available = local.isDownloaded();
    // A running transfer takes precedence over the downloaded state, so the tile shows progress
    // even if a copy is already on the device.
    const auto transfer = m_transfers.find(resource.id);
    if (transfer == m_transfers.end()) {
        row.action = local.isDownloaded() ? OpenOrRemove : Download;
        return row;
    }
    row.action = Downloading;
    const std::int64_t received = transfer->second.received;
    const std::int64_t total = transfer->second.total;
    row.progressKnown = total > 0;
    if (row.progressKnown) {
        // Capped so that receiving more than announced stays at 100: 250 of 1000 bytes gives 25,
        // and 1200 of 1000 gives 100. The text below shows the real count, uncapped.
        const double fraction = static_cast<double>(std::min(received, total)) / static_cast<double>(total);
        row.percent = static_cast<int>(std::lround(fraction * 100));
        row.progressText = fromStd(formatFileSize(received) + " / " + formatFileSize(total));
    } else {
        row.progressText = fromStd(formatFileSize(received));
    }
    return row;
}

void CourseResourcesViewModel::buildTiles()
{
    std::vector<ResourceTileRow> rows;
    if (m_resources)
        for (const LocalResource& local : *m_resources)
            rows.push_back(tileFor(local));
    // The same resources in the same order change in place: a tile whose button was just pressed
    // is not rebuilt under it.
    bool sameResources = static_cast<int>(rows.size()) == m_tiles->count();
    // Ids are compared by position, so a new order counts as a change: A, B against B, A has the
    // same count but differs at index 0 and resets the model.
    for (std::size_t i = 0; sameResources && i < rows.size(); ++i)
        sameResources = tile(static_cast<int>(i)).resourceId == rows[i].resourceId;
    if (!sameResources) {
        m_tiles->setRows(rows);
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!(tile(static_cast<int>(i)) == rows[i]))
            m_tiles->setRow(static_cast<int>(i), rows[i]);
}

} // namespace quillora
