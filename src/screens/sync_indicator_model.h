#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace quillora {

class OrvantaAppState;

// The top-bar sync button: its busy state, its badge and tooltip, and the run a tap starts.
class SyncIndicatorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(OrvantaAppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    Q_PROPERTY(QString tooltipKey READ tooltipKey NOTIFY badgeChanged)

public:
    using QObject::QObject;

    OrvantaAppState* app() const;
    void setApp(OrvantaAppState* app);
    bool busy() const { return m_busy; }
    bool badgeVisible() const;
    QString badgeText() const;
    QString tooltipKey() const;

    // "99+" from 100 on.
    static QString badgeTextFor(int pending);

    Q_INVOKABLE void tap();

signals:
    void appChanged();
    void busyChanged();
    void badgeChanged();
    // The tap's run ended; the interface shows "sync.done" or "sync.failed".
    void finished(bool ok);

private:
    QCoro::Task<> runTap();
    void setBusy(bool busy);
    int pending() const;

    QPointer<OrvantaAppState> m_app;
    bool m_busy = false;
};

} // namespace quillora
