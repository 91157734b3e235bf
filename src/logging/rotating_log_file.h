#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace quillora {

// How much log a data folder keeps: `files` files of at most `maxBytes` each, the newest first.
struct LogRotation {
    qint64 maxBytes = 1024 * 1024;
    int files = 4;
};

// The support log of a data folder: "quillora.log", then "quillora.log.1" (older) up to
// "quillora.log.<files - 1>". When the next line would not fit, each file moves one place down
// and the oldest goes, so the log never holds more than files × maxBytes.
// Not thread-safe: the caller serialises appends.
class RotatingLogFile {
public:
    explicit RotatingLogFile(const QString& folder, LogRotation rotation = {});

    // Appends one line (ending with a line break); a line longer than a whole file is cut.
    // Returns false when the file cannot be written (read-only folder, full disk).
    bool append(QByteArray line);

    static QString currentPath(const QString& folder);
    // The log's files that exist, oldest first.
    static QStringList existingFiles(const QString& folder, LogRotation rotation = {});
    // The last `count` lines of the whole log, across its files, oldest first.
    static QStringList lastLines(const QString& folder, int count, LogRotation rotation = {});

private:
    bool rotate();
    bool openCurrent();

    QString m_folder;
    LogRotation m_rotation;
    QFile m_file;
};

} // namespace quillora
