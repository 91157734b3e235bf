/*
 * Keeps the resources of one course in m_resources and turns them into tile rows for the page.
 * reload() reads title and list together, and buildTiles() derives one row per resource in the
 * same order, so a row number is also an index into m_resources. Downloads run in an object
 * obtained from the services: its progress signal replaces a single row, its end signal reads the
 * whole list again. Opening and removing files go through a ResourceService made on first use.
 * Setting the course id reads nothing by itself; load() has to follow.
 */
#include "screens/course/course_resources_view_model.h"

#include "logic/file_size.h"
#include "screens/common/course_lookup.h"
#include "screens/common/web_link.h"
#include "sync/io_resource_files.h"
#include "sync/resource_downloads.h"
#include "sync/resource_service.h"
#include "screens/common/std_text.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quillora {

CourseResourcesViewModel::CourseResourcesViewModel(QObject* parent)
    : ScreenModel(parent), m_tiles(RowListModel::of<ResourceTileRow>(this))
{
    // Connected before changed() so that the tiles already carry the new language when the page
    // hears of it; slots run in the order they were connected.
    connect(this, &ScreenModel::textsChanged, this, &CourseResourcesViewModel::buildTiles);
    connect(this, &ScreenModel::textsChanged, this, &CourseResourcesViewModel::changed);
}

// Defined here, where IoResourceFiles is a complete type: the header only declares it, and the
// unique_ptr holding it needs the full type to delete it.
CourseResourcesViewModel::~CourseResourcesViewModel() = default;

void CourseResourcesViewModel::setCourseId(const QString& courseId)
{
    if (courseId == m_courseId)
        return;
    m_courseId = courseId;
    emit courseIdChanged();
}

QString CourseResourcesViewModel::title() const
{
    return m_title ? fromStd(m_title->localize(lang().toStdString())) : QString();
}

QString CourseResourcesViewModel::errorText() const
{
    return m_failed ? text(QStringLiteral("resources.downloadError")) : QString();
}

// Returns null while the repository or the client is missing, and tries again on the next call. A
// client implies services(), so the opener may dereference it. Opener, files and service are made
// in this order because each is handed the one before.
ResourceService* CourseResourcesViewModel::service()
{
    if (m_service)
        return m_service;
    LearningRepository* repo = repository();
    ApiClient* client = services() ? services()->downloadClient() : nullptr;
    if (!repo || !client)
        return nullptr;
    m_opener = std::make_unique<ServicesUrlOpener>(*services());
    m_files = std::make_unique<IoResourceFiles>(IoResourceFiles::forProfile(repo->database().path(), m_opener.get()));
    m_service = new ResourceService(*repo, *client, *m_files, this);
    return m_service;
}

ResourceDownloads* CourseResourcesViewModel::downloads()
{
    // m_downloads is a QPointer: if the object is destroyed it turns null, and the next call
    // fetches and connects anew. While it is set, returning here keeps the signals from being
    // connected twice.
    if (m_downloads || !services())
        return m_downloads;
    m_downloads = services()->resourceDownloads();
    if (m_downloads) {
        connect(m_downloads, &ResourceDownloads::progressed, this, &CourseResourcesViewModel::onProgress);
        connect(m_downloads, &ResourceDownloads::ended, this,
                [this](const QString&, ResourceDownloads::Outcome outcome) {
                    onEnded(outcome == ResourceDownloads::Outcome::failed);
                });
    }
    return m_downloads;
}

void CourseResourcesViewModel::load()
{
    reload();
}

bool CourseResourcesViewModel::reload()
{
    LearningRepository* repo = repository();
    if (!repo)
        return false;
    downloads(); // a download started on an earlier visit shows its progress here
    const std::string courseId = m_courseId.toStdString();
    // Both reads go into locals first; if either throws, m_title and m_resources still match each
    // other and the rows on screen. An id that matches no course leaves the title empty, which
    // clears the old one.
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

// The pointer leads into m_resources and holds only until reload() replaces the vector. It is null
// before the first successful load and for an unknown id.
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
    const LocalResource* local = find(resourceId.toStdString());
    if (!local || local->resource.kind != ResourceKind::file)
        return;
    ResourceDownloads* transfers = downloads();
    if (transfers && transfers->transfer(local->resource.id))
        return;
    // Cleared first: a download refused at once reports its failure from within start().
    m_failed = false;
    if (transfers)
        transfers->start(local->resource);
    else
        m_failed = true; // no server to download from
    buildTiles();
    emit changed();
}

void CourseResourcesViewModel::onEnded(bool failed)
{
    // Only a failure touches the flag; any other outcome leaves the error line as it was, so an
    // earlier failure stays visible until download() clears it.
    if (failed)
        m_failed = true;
    // A list that cannot be read again stays as it was; the tile still leaves its progress.
    if (!reload()) {
        buildTiles();
        emit changed();
    }
}

void CourseResourcesViewModel::cancelDownload(const QString& resourceId)
{
    if (ResourceDownloads* transfers = downloads())
        transfers->cancel(resourceId.toStdString());
}

void CourseResourcesViewModel::onProgress(const QString& resourceId)
{
    // Row i shows resource i, so only that tile is replaced instead of the whole list. An id that
    // is not listed here, such as a file of another course, changes nothing.
    if (!m_resources)
        return;
    for (std::size_t i = 0; i < m_resources->size(); ++i)
        if ((*m_resources)[i].resource.id == resourceId.toStdString()) {
            m_tiles->setRow(static_cast<int>(i), tileFor((*m_resources)[i]));
            return;
        }
}

void CourseResourcesViewModel::open(const QString& resourceId)
{
    const LocalResource* local = find(resourceId.toStdString());
    if (!local || !services())
        return;
    if (local->resource.kind == ResourceKind::link) {
        const QUrl url(fromStd(local->resource.url), QUrl::StrictMode);
        if (isWebLink(url))
            services()->openUrl(url);
        return;
    }
    ResourceService* resourceService = service();
    // The tests run left to right: without a downloaded copy nothing is tried, and the id is
    // recorded only when opening fails. A repeated failure of the same file sends no second
    // signal.
    if (resourceService && local->localPath && !resourceService->open(*local) && m_unopenedId != resourceId) {
        m_unopenedId = resourceId;
        emit unopenedChanged();
    }
}

void CourseResourcesViewModel::showUnopenedInFolder()
{
    // Found before the dismissal, which clears the id used for the search.
    const LocalResource* local = find(m_unopenedId.toStdString());
    dismissUnopened();
    if (!local || !local->localPath || !services())
        return;
    // For a copy at /data/a/plan.pdf, absolutePath() is the folder /data/a that is opened, while
    // the fallback message names the full file path.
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
    if (!local || !resourceService || (m_downloads && m_downloads->transfer(local->resource.id)))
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
    if (row.link) {
        row.action = OpenLink;
        return row;
    }
    row.sizeText = fromStd(formatFileSize(resource.sizeBytes));
    row.available = local.isDownloaded();
    // A running transfer takes precedence over a copy on the device: the tile shows progress, not
    // the open and remove actions, until the transfer is gone.
    const ResourceDownloads::Transfer* transfer = m_downloads ? m_downloads->transfer(resource.id) : nullptr;
    if (!transfer) {
        row.action = local.isDownloaded() ? OpenOrRemove : Download;
        return row;
    }
    row.action = Downloading;
    const std::int64_t received = transfer->received;
    const std::int64_t total = transfer->total;
    row.progressKnown = total > 0;
    if (row.progressKnown) {
        // total is above zero here, so the division is defined. Capping received keeps the figure
        // at 100 or below: 50 of 200 bytes gives 0.25 and 25, while 210 of 200 gives 100.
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
    // Tiles are matched by resource: one whose button was just pressed is not rebuilt under it.
    m_tiles->setRows(rows);
}

} // namespace quillora
