/*
 * Names a quiz's certificate, writes its PDF to the temporary folder and hands it to the opener.
 */
#include "sync/certificate_file.h"

#include "logic/file_names.h"
#include "sync/atomic_file.h"
#include "sync/url_opener.h"

#include <QDir>
#include <QUrl>

#include <stdexcept>

namespace quillora {

std::string certificateFileName(const std::string& quizId)
{
    return "certificat_" + quizId + ".pdf";
}

std::string savePdf(const QByteArray& bytes, const std::string& name, UrlOpener& opener)
{
    // Checked before the path is built, since QDir returns an absolute name unchanged, outside the
    // temporary folder.
    if (!isPlainFileName(name))
        throw std::invalid_argument("refused certificate file name \"" + name + "\": not a plain file name");
    const QString path = QDir(QDir::tempPath()).absoluteFilePath(QString::fromStdString(name));
    writeFileAtomically(path, bytes);
    // The written file stays when opening fails.
    if (!opener.open(QUrl::fromLocalFile(path)))
        throw std::runtime_error("no application could open " + path.toStdString());
    return path.toStdString();
}

} // namespace quillora
