/*
 * Accepts loopback connections and answers each socket from its own readyRead handler, judging a
 * request by the bytes that have arrived so far.
 */
#include "slow_file_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

constexpr qsizetype kFileSize = 3 * 1024 * 1024;

} // namespace

SlowFileServer::SlowFileServer(QObject* parent) : QObject(parent)
{
    // No port is given, so the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
    });
}

QString SlowFileServer::url() const
{
    return m_server.isListening() ? QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) : QString();
}

void SlowFileServer::answer(QTcpSocket* socket)
{
    const QByteArray request = socket->readAll();
    if (!request.startsWith("GET "))
        return;
    if (!request.contains("/tour-slow/")) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Closes only after the pending 404 bytes are written.
        socket->disconnectFromHost();
        return;
    }
    // The whole length announced, 40 % sent, and the connection held open.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: " +
                  QByteArray::number(kFileSize) + "\r\n\r\n");
    // Multiplying first matters in integer arithmetic: 3145728 * 2 / 5 gives 1258291, while 2 / 5
    // alone would be 0.
    socket->write(QByteArray(kFileSize * 2 / 5, 'x'));
}
