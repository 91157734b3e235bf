#include "sync/atomic_file.h"

#include <QSaveFile>

#include <stdexcept>

namespace quillora {

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Flushed and checked before committing: commit() does not see a buffered write that the disk
    // refused (full, over quota, too large), and would put an empty or partial file in place and
    // report success. An uncommitted file is discarded and the old one stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace quillora
