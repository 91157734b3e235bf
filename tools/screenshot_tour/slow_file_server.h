#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

#include <vector>

class QTcpSocket;

// A file server on loopback for the pictures of downloads: the file of the resource "tour-slow"
// arrives up to 40 % and then stops, so that its progress stays on screen; every other file is
// missing (404), so that a download fails.
class SlowFileServer : public QObject {
    Q_OBJECT
public:
    explicit SlowFileServer(QObject* parent = nullptr);

    // "http://127.0.0.1:<port>", or empty when no port could be opened.
    QString url() const;

private:
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
};
