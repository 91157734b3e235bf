#include "sync/atomic_file.h"

#include "data/durable_file.h"

#include <QFile>

#include <stdexcept>
#include <string_view>

namespace quillora {

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    // The core's durable replacement rather than QSaveFile: QSaveFile ignores a failed flush to
    // disk and never flushes the folder, so after a power cut a file that was reported saved (and
    // recorded as downloaded) could be missing, and a disk that refused the flush went unnoticed.
    try {
        replaceFileDurably(QFile::encodeName(path).toStdString(),
                           std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + e.what());
    }
}

} // namespace quillora
