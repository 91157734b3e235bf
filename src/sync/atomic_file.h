#pragma once

#include <QByteArray>
#include <QString>

namespace quillora {

// Writes beside `path` and renames over it once flushed to disk: an interrupted write never leaves
// a truncated file under the name. Throws std::runtime_error on failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace quillora
