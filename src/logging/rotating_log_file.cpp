/*
 * Keeps a size-limited text log as a chain of numbered files and reads its tail back. An append
 * opens the current file if needed, rotates the chain when the line would overflow it, then writes
 * and flushes. The readers are static and find files by path alone, so they need the writer's file
 * count to see the whole chain.
 */
#include "logging/rotating_log_file.h"

#include <QDir>

namespace quillora {

namespace {

QString numberedPath(const QString& folder, int index)
{
    const QString current = RotatingLogFile::currentPath(folder);
    return index == 0 ? current : current + QLatin1Char('.') + QString::number(index);
}

} // namespace

RotatingLogFile::RotatingLogFile(const QString& folder, LogRotation rotation)
    : m_folder(folder), m_rotation(rotation)
{
    if (m_rotation.files < 1)
        m_rotation.files = 1;
}

QString RotatingLogFile::currentPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("quillora.log"));
}

bool RotatingLogFile::openCurrent()
{
    m_file.setFileName(currentPath(m_folder));
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

bool RotatingLogFile::rotate()
{
    // The steps run from the oldest file down because QFile::rename does not overwrite an existing
    // target. With 4 files, .3 is removed, then .2 becomes .3, .1 becomes .2 and the current file
    // becomes .1.
    m_file.close();
    QFile::remove(numberedPath(m_folder, m_rotation.files - 1));
    for (int index = m_rotation.files - 2; index >= 0; --index)
        QFile::rename(numberedPath(m_folder, index), numberedPath(m_folder, index + 1));
    // With a single file, or a rename refused, the current file starts again empty.
    QFile::remove(currentPath(m_folder));
    return openCurrent();
}

bool RotatingLogFile::append(QByteArray line)
{
    if (line.size() > m_rotation.maxBytes) {
        // Leaves one byte for the line break, so a cut line fills exactly maxBytes.
        line.truncate(m_rotation.maxBytes - 1);
        line.append('\n');
    }
    if (!m_file.isOpen() && !openCurrent())
        return false;
    // With a limit of 100, a 60-byte file still takes a 40-byte line, while 41 bytes rotate first.
    // An empty file is never rotated.
    if (m_file.size() > 0 && m_file.size() + line.size() > m_rotation.maxBytes && !rotate())
        return false;
    if (m_file.write(line) != line.size())
        return false;
    // Each line reaches the file at once: the process may end without warning.
    return m_file.flush();
}

QStringList RotatingLogFile::existingFiles(const QString& folder, LogRotation rotation)
{
    QStringList files;
    for (int index = rotation.files - 1; index >= 0; --index)
        if (QFile::exists(numberedPath(folder, index)))
            files.append(numberedPath(folder, index));
    return files;
}

QStringList RotatingLogFile::lastLines(const QString& folder, int count, LogRotation rotation)
{
    QStringList lines;
    const QStringList files = existingFiles(folder, rotation);
    // Newest file first, reading back until enough lines are gathered.
    for (auto file = files.crbegin(); file != files.crend() && lines.size() < count; ++file) {
        QFile in(*file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        QStringList fileLines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        // The final line break leaves an empty last piece after the split, which would otherwise
        // count as a line.
        if (!fileLines.isEmpty() && fileLines.constLast().isEmpty())
            fileLines.removeLast();
        lines = fileLines + lines;
    }
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines;
}

} // namespace quillora
