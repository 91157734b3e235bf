#include "sync/certificate_file.h"

#include "logic/file_names.h"
#include "sync/url_launcher.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

#include <stdexcept>

namespace quillora {

std::string certificateFileName(const std::string& quizId)
{
    return "certificat_" + quizId + ".pdf";
}

std::string savePdf(const QByteArray& bytes, const std::string& name, UrlLauncher& launcher)
{
    if (!isPlainFileName(name))
        throw std::invalid_argument("refused certificate file name \"" + name + "\": not a plain file name");
    const QString path = QDir(QDir::tempPath()).absoluteFilePath(QString::fromStdString(name));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    if (!launcher.launch(QUrl::fromLocalFile(path)))
        throw std::runtime_error("no application could open " + path.toStdString());
    return path.toStdString();
}

} // namespace quillora
