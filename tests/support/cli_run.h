#pragma once

// Runs quillora-cli as support staff would, with neither QUILLORA_DATA_DIR nor QUILLORA_SERVER_URL
// set, and collects what it said.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <unistd.h>

#include <map>
#include <string>

namespace quillora::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `unprivileged`: as root, file permissions bind no one, so the companion then runs as the user
// "nobody" to meet a folder or a file it may not write. `extra` adds environment variables; the
// machine's own certificate settings are left out, so that a test sets them only on purpose.
inline CliRun runCli(const QString& program, const QStringList& arguments, bool unprivileged = false,
                     const std::map<QString, QString>& extra = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QUILLORA_DATA_DIR"));
    environment.remove(QStringLiteral("QUILLORA_SERVER_URL"));
    for (const char* name : {"SSL_CERT_FILE", "SSL_CERT_DIR"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : extra)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    if (unprivileged && geteuid() == 0)
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), program} +
                          arguments);
    else
        process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

} // namespace quillora::test
