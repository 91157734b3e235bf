#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace quillora {

class UrlOpener;

// Downloaded resource files, in the folder "resources" of the data folder. Each profile saves its
// downloads in a folder of its own in there, so that one learner removing a file never takes it
// from another; files saved by older versions lie in "resources" itself, shared by all profiles.
class IoResourceFiles {
public:
    // Files in "resources" itself: enough where files are only deleted by their stored path.
    // `opener` may be null where nothing is ever opened (synchronisation, command line).
    IoResourceFiles(const std::string& dataDir, UrlOpener* opener);

    // The files of the profile whose database is `databasePath`: "resources/<database name
    // without its extension>" beside the database.
    static IoResourceFiles forProfile(const std::string& databasePath, UrlOpener* opener);

    QString folder() const { return folder_; }

    // Writes the bytes to "<id><extension>" in the folder (created if needed), replacing any file of
    // that name only once the new content is safely on disk; returns the absolute path. An id that
    // is not a plain file name is refused with std::invalid_argument and nothing is written.
    std::string save(const std::string& id, const std::string& extension, const QByteArray& bytes);

    // Hands the file's address to the opener; false when it could not open it.
    bool open(const std::string& path);

    // Deletes the file if it exists; a failure to delete is thrown (std::runtime_error).
    void deleteFile(const std::string& path);

    bool exists(const std::string& path) const;
    // The file lies in this store's own folder, so no other profile lists it.
    bool owns(const std::string& path) const;

private:
    IoResourceFiles(QString folder, UrlOpener* opener) : folder_(std::move(folder)), opener_(opener) {}

    QString folder_;
    UrlOpener* opener_;
};

} // namespace quillora
