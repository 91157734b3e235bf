#pragma once

#include "screens/common/screen_model.h"

#include <QDateTime>
#include <QString>

#include <QCoro/QCoroTask>

namespace quillora {

// The top-bar sync button: its busy state (any run, automatic ones included), its badge, the
// state it describes in words, and the run a tap starts.
class SyncIndicatorModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    // The tooltip and the button's description: syncing, waiting, up to date, or why the last
    // run failed and when the next try comes.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)

public:
    // What the words are made of: the synchronisation's state, with `running` the button's busy
    // state (which lasts until a tap's outcome is told).
    using Status = SyncState;

    explicit SyncIndicatorModel(QObject* parent = nullptr);

    bool badgeVisible() const;
    QString badgeText() const;
    QString statusText() const;

    // "99+" from 100 on.
    static QString badgeTextFor(int pending);
    static QString statusTextFor(const QString& lang, const Status& status);

    Q_INVOKABLE void tap();

signals:
    void badgeChanged();
    void statusChanged();
    // The tap's run ended; `message` says how ("Sync done", or why it failed).
    void finished(bool ok, const QString& message);

protected:
    void servicesBound() override;

private:
    QCoro::Task<> runTap();
    SyncState syncState() const;
    bool syncRunning() const;
    int pending() const;
    Status status() const;

    bool m_tapping = false;
};

} // namespace quillora
