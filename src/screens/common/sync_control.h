#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

namespace quillora {

// Where the synchronisation of the learner's records stands.
struct SyncState {
    bool running = false;       // a run is under way, automatic ones included
    int pending = 0;            // records waiting to be sent
    bool succeededOnce = false; // a run has succeeded since the profile opened
    QString failureKey;         // empty: the last run did not fail
    QDateTime nextTryAt;        // when a failed run is tried again; invalid when none is due
};

// The changes of the synchronisation's state, for screens that show it.
class SyncSignals : public QObject {
    Q_OBJECT
signals:
    void pendingChanged();
    void runningChanged();
    void outcomeChanged();
    void lastSyncAtChanged();
};

// The synchronisation of the learner's records with the server.
class SyncControl {
public:
    virtual ~SyncControl() = default;

    // The open profile's records waiting to be sent; 0 while no profile is open.
    virtual int pendingCount() = 0;
    // A record was written unsynced: recount what waits to be sent.
    virtual void refreshPending() = 0;
    virtual SyncState syncState() = 0;
    // Starts a run, or joins the one under way; true when it succeeded.
    virtual QCoro::Task<bool> syncNow() = 0;
    virtual SyncSignals& syncSignals() = 0;
};

} // namespace quillora
