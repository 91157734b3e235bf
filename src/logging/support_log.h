#pragma once

#include "logging/rotating_log_file.h"

#include <QMutex>
#include <QString>
#include <QtMessageHandler>

namespace quillora {

// Sends every message, besides the terminal, to the data folder's rotating support log, one line
// each: "2026-03-02T08:15:02.113Z warning quillora.sync: text". Installed for the lifetime of the
// object by the process that holds the data folder's lock, so that one process writes at a time.
class SupportLog {
public:
    // quillora-cli prints its own report on the terminal; the log's lines would only repeat it.
    enum class Terminal { Echo, Silent };

    SupportLog(const QString& dataDir, bool verbose, Terminal terminal = Terminal::Echo, LogRotation rotation = {});
    ~SupportLog();
    SupportLog(const SupportLog&) = delete;
    SupportLog& operator=(const SupportLog&) = delete;

    static QByteArray formatLine(QtMsgType type, const char* category, const QString& message);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QMutex m_mutex;
    RotatingLogFile m_file;
    QtMessageHandler m_previous = nullptr;
    Terminal m_terminal;
};

} // namespace quillora
