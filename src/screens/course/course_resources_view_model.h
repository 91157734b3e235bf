#pragma once

#include "api/http_message.h"
#include "models/course_resource.h"
#include "screens/course/resource_rows.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"
#include "screens/common/services_url_opener.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

class IoResourceFiles;
class ResourceDownloads;
class ResourceService;

// The resources of one module: documents to download for offline use, open and remove, and web
// links. Several downloads may run at once, each with its own progress, and each can be
// cancelled; a failed one shows the error line until the next download starts. The downloads
// belong to the profile: leaving the page lets them finish, and a page opened later shows their
// progress. Loaded once the page has come on screen, and again after every download and removal.
class CourseResourcesViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
    // True until the list has been read once.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The module's title in the interface language; empty when no stored module has the id.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The line above the list after a failed download; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(quillora::RowListModel* tiles READ tiles CONSTANT)
    // The downloaded file that no program of the computer would open; empty otherwise. The page
    // then offers to show it in its folder.
    Q_PROPERTY(QString unopenedId READ unopenedId NOTIFY unopenedChanged)

public:
    // What a tile's action area shows, decided in this order.
    enum Action {
        OpenLink,    // a link: "Open link"
        Downloading, // a file on its way: progress, and a way to cancel
        Download,    // a file not on the device
        OpenOrRemove // a file on the device
    };
    Q_ENUM(Action)

    explicit CourseResourcesViewModel(QObject* parent = nullptr);
    ~CourseResourcesViewModel() override;

    QString courseId() const { return m_courseId; }
    void setCourseId(const QString& courseId);
    bool loading() const { return !m_resources.has_value(); }
    QString title() const;
    QString errorText() const;
    bool empty() const { return m_resources && m_resources->empty(); }
    RowListModel* tiles() const { return m_tiles; }
    ResourceTileRow tile(int index) const { return m_tiles->row<ResourceTileRow>(index); }

    Q_INVOKABLE void load() override;
    Q_INVOKABLE void download(const QString& resourceId);
    // Stops the download; the tile returns to its download button without an error.
    Q_INVOKABLE void cancelDownload(const QString& resourceId);
    // A link opens in the browser when it is a web address; a downloaded file opens in the
    // application the system registers for its type, and sets `unopenedId` when none does.
    Q_INVOKABLE void open(const QString& resourceId);
    QString unopenedId() const { return m_unopenedId; }
    // Opens the folder of the file that could not be opened; where even that fails, says where the
    // file is.
    Q_INVOKABLE void showUnopenedInFolder();
    Q_INVOKABLE void dismissUnopened();
    // Deletes the downloaded copy, without confirmation.
    Q_INVOKABLE void remove(const QString& resourceId);

signals:
    void courseIdChanged();
    void changed();
    void unopenedChanged();

private:
    // Reads the module and its resources; false (and nothing changed) when they cannot be read.
    bool reload();
    ResourceService* service();
    // The profile's downloads, followed by this page from its first use; null without a server.
    ResourceDownloads* downloads();
    const LocalResource* find(const std::string& resourceId) const;
    void onProgress(const QString& resourceId);
    void onEnded(bool failed);
    ResourceTileRow tileFor(const LocalResource& local) const;
    void buildTiles();

    QString m_courseId;
    std::optional<LocalizedText> m_title;
    std::optional<std::vector<LocalResource>> m_resources;
    bool m_failed = false;
    QString m_unopenedId;
    QPointer<ResourceDownloads> m_downloads;
    RowListModel* m_tiles;
    std::unique_ptr<ServicesUrlOpener> m_opener;
    std::unique_ptr<IoResourceFiles> m_files;
    // One per page, created on first use over the services' repository and server client.
    ResourceService* m_service = nullptr;
};

} // namespace quillora
