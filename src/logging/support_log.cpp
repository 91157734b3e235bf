/*
 * Routes Qt's process-wide messages into a rotating file and, if asked, on to the handler that was
 * installed before. Qt calls a plain function, so the static handler finds its object through a
 * global pointer, which the constructor sets and the destructor clears. That pointer allows for
 * one active log at a time.
 */
#include "logging/support_log.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <atomic>

namespace quillora {

namespace {

std::atomic<SupportLog*> g_installed{nullptr};

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

} // namespace

SupportLog::SupportLog(const QString& dataDir, bool verbose, Terminal terminal, LogRotation rotation)
    : m_file(dataDir, rotation), m_terminal(terminal)
{
    if (verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("quillora.*.debug=true"));
    // Set before the handler is installed, since a message that finds no pointer is dropped.
    g_installed = this;
    m_previous = qInstallMessageHandler(&SupportLog::handle);
}

SupportLog::~SupportLog()
{
    // Later messages go to the earlier handler before the pointer is cleared.
    qInstallMessageHandler(m_previous);
    g_installed = nullptr;
}

QByteArray SupportLog::formatLine(QtMsgType type, const char* category, const QString& message)
{
    QByteArray line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8();
    line += ' ';
    line += levelName(type);
    line += ' ';
    line += category ? category : "default";
    line += ": ";
    // One message, one line: a line break inside it would pass for the start of another message.
    line += message.toUtf8().replace('\n', " | ");
    line += '\n';
    return line;
}

void SupportLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    SupportLog* log = g_installed;
    if (!log)
        return;
    {
        // Messages can come from several threads, and the file needs its appends serialised. The
        // lock ends with this block, so the earlier handler runs without it, and runs even when
        // the append fails.
        QMutexLocker lock(&log->m_mutex);
        log->m_file.append(formatLine(type, context.category, message));
    }
    // The terminal, as before (Qt's own handler, which also honours QT_MESSAGE_PATTERN).
    if (log->m_terminal == Terminal::Echo && log->m_previous)
        log->m_previous(type, context, message);
}

} // namespace quillora
