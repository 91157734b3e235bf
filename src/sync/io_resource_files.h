#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace quillora {

class UrlOpener;

// Downloaded resource files, in the folder "resources" of the data folder. The folder is shared by
// every profile of the device: a resource has one file whatever the profile.
class IoResourceFiles {
public:
    // `opener` may be null where nothing is ever opened (synchronisation, command line).
    IoResourceFiles(const std::string& dataDir, UrlOpener* opener);

    QString folder() const { return folder_; }

    // Writes the bytes to "<id><extension>" in the folder (created if needed), replacing any file of
    // that name only once the new content is safely on disk; returns the absolute path. An id that
    // is not a plain file name is refused with std::invalid_argument and nothing is written.
    std::string save(const std::string& id, const std::string& extension, const QByteArray& bytes);

    // Hands the file's address to the opener; false when it could not open it.
    bool open(const std::string& path);

    // Deletes the file if it exists; a failure to delete is thrown (std::runtime_error).
    void deleteFile(const std::string& path);

private:
    QString folder_;
    UrlOpener* opener_;
};

} // namespace quillora
