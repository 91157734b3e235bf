#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>

namespace quillora {

// What a second start on the same data folder does instead of showing an error: the process
// that holds the folder's lock listens on a local socket named after the folder; a later start
// asks it to bring its window forward and ends.
class RunningInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit RunningInstanceServer(QObject* parent = nullptr);
    // Called once the folder's lock is held, which makes any socket left under the name stale.
    bool listen(const QString& dataDir);

    // The socket's name: the same for every spelling of the folder's path, and only letters and
    // digits, so that it fits the platform's limits (a Unix socket path, a Windows pipe name).
    static QString socketName(const QString& dataDir);

signals:
    void raiseRequested();

private:
    void serve(QLocalSocket* socket);

    QLocalServer m_server;
};

// Asks the process serving dataDir to come forward. True once it has confirmed within the
// limit; false when nothing listens or no answer comes in time (a process that hangs).
bool askRunningInstanceToRaise(const QString& dataDir, std::chrono::milliseconds limit);

} // namespace quillora
