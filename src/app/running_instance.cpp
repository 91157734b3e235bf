/*
 * Lets a later start on a data folder hand over to the process already serving it. Both sides
 * derive the same local socket name from the folder; the later start sends one line and waits for
 * one line back, which the server writes after emitting its signal. The server works from the
 * event loop, whereas the asking side blocks, up to its limit.
 */
#include "app/running_instance.h"

#include "logging/log_categories.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace quillora {

namespace {

// The newline is part of each message: canReadLine() waits for it and the comparisons include it.
constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaised[] = "raised\n";

} // namespace

RunningInstanceServer::RunningInstanceServer(QObject* parent) : QObject(parent)
{
    // Other accounts of a shared office computer cannot reach it.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

QString RunningInstanceServer::socketName(const QString& dataDir)
{
    QString path = QFileInfo(dataDir).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist, so the cleaned absolute path
    // stands in.
    if (path.isEmpty())
        path = QDir::cleanPath(QDir(dataDir).absolutePath());
#ifdef _WIN32
    path = path.toLower(); // one folder, whatever the case it is typed in
#endif
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Nine characters of prefix and 24 hex digits make 33, however long the path is.
    return QStringLiteral("quillora-") + QString::fromLatin1(digest.left(24));
}

bool RunningInstanceServer::listen(const QString& dataDir)
{
    const QString name = socketName(dataDir);
    // On Unix a leftover socket file would make listen() fail. This would remove a live server's
    // name as well, hence the need to hold the lock first.
    QLocalServer::removeServer(name);
    if (!m_server.listen(name)) {
        qCWarning(lcApp).noquote() << "later starts cannot reach this window:" << m_server.errorString();
        return false;
    }
    qCInfo(lcApp).noquote() << "listening for later starts on this data folder";
    return true;
}

void RunningInstanceServer::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        // Part of a line stays buffered until more bytes arrive.
        if (!socket->canReadLine())
            return;
        if (socket->readLine(64) == kRaiseRequest) {
            qCInfo(lcUi) << "another start on this data folder: window brought forward";
            emit raiseRequested();
            socket->write(kRaised);
            socket->flush();
        }
        // Bytes still unsent go out before the socket closes. Any other line is closed on without
        // an answer.
        socket->disconnectFromServer();
    });
}

bool askRunningInstanceToRaise(const QString& dataDir, std::chrono::milliseconds limit)
{
    // One deadline covers all the waits: with a limit of 2000 ms and 300 ms spent connecting, 1700
    // ms remain for the rest.
    const QDeadlineTimer deadline(limit);
    QLocalSocket socket;
    socket.connectToServer(RunningInstanceServer::socketName(dataDir));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine(64) == kRaised;
}

} // namespace quillora
