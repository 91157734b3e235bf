/*
 * Keeps downloaded resources as files in one folder, fixed at construction. Saving builds the path
 * from an id and an extension and returns it; the other calls take such a path back to test, open
 * or delete the file.
 */
#include "sync/io_resource_files.h"

#include "logic/file_names.h"
#include "sync/atomic_file.h"
#include "sync/url_opener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace quillora {

IoResourceFiles::IoResourceFiles(const std::string& dataDir, UrlOpener* opener)
    : folder_(QDir(QString::fromStdString(dataDir)).absoluteFilePath(QStringLiteral("resources"))),
      opener_(opener)
{
}

// Gives each database a folder named after it. Only the last suffix is dropped, so
// "learning-a.b.db" gives "resources/learning-a.b" beside the database.
IoResourceFiles IoResourceFiles::forProfile(const std::string& databasePath, UrlOpener* opener)
{
    const QFileInfo database(QString::fromStdString(databasePath));
    return IoResourceFiles(database.absoluteDir().absoluteFilePath(QStringLiteral("resources/") +
                                                                   database.completeBaseName()),
                           opener);
}

bool IoResourceFiles::exists(const std::string& path) const
{
    return QFileInfo(QString::fromStdString(path)).isFile();
}

// Only the direct parent folder counts: a file in a subfolder is not owned, and the file need not
// exist.
bool IoResourceFiles::owns(const std::string& path) const
{
    return QFileInfo(QString::fromStdString(path)).absoluteDir() == QDir(folder_);
}

std::string IoResourceFiles::save(const std::string& id, const std::string& extension,
                                  const QByteArray& bytes)
{
    // The joined name is checked as well as the id, because the extension could bring in a
    // separator.
    const std::string name = id + extension;
    if (!isPlainFileName(id) || !isPlainFileName(name))
        throw std::invalid_argument("refused resource id \"" + id + "\": not a plain file name");
    // The folder is created by the write itself, durably: a folder made here first would be
    // left out of what a power cut spares.
    const QString path = QDir(folder_).absoluteFilePath(QString::fromStdString(name));
    writeFileAtomically(path, bytes);
    return path.toStdString();
}

bool IoResourceFiles::open(const std::string& path)
{
    if (!opener_)
        return false;
    return opener_->open(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void IoResourceFiles::deleteFile(const std::string& path)
{
    const QString qpath = QString::fromStdString(path);
    // A link whose target is gone reports as not existing, so links are tested separately and
    // still removed. A path with nothing there is no error.
    if (!QFileInfo::exists(qpath) && !QFileInfo(qpath).isSymLink())
        return;
    QFile file(qpath);
    if (!file.remove())
        throw std::runtime_error("cannot delete " + path + ": " + file.errorString().toStdString());
}

} // namespace quillora
