#pragma once

#include <QObject>
#include <QString>

namespace quillora {

// One tile of a module's resources page: what it says and which actions it offers.
struct ResourceTileRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "resourceId")
    Q_PROPERTY(QString resourceId MEMBER resourceId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool link MEMBER link)
    // The file's size; empty (no badge) for a link or an unknown size.
    Q_PROPERTY(QString sizeText MEMBER sizeText)
    // The file is on the device: the "available offline" badge shows.
    Q_PROPERTY(bool available MEMBER available)
    // A CourseResourcesViewModel::Action: which buttons (or the progress) the tile shows.
    Q_PROPERTY(int action MEMBER action)
    // While downloading: how much has arrived. `percent` means something only when the server
    // announced the size (`progressKnown`); `progressText` reads "1.2 Mo / 3.4 Mo", or only the
    // bytes received when the total is unknown.
    Q_PROPERTY(int percent MEMBER percent)
    Q_PROPERTY(bool progressKnown MEMBER progressKnown)
    Q_PROPERTY(QString progressText MEMBER progressText)

public:
    QString resourceId;
    QString title;
    QString description;
    bool link = false;
    QString sizeText;
    bool available = false;
    int action = 0;
    int percent = 0;
    bool progressKnown = false;
    QString progressText;

    bool operator==(const ResourceTileRow&) const = default;
};

} // namespace quillora
