#pragma once

#include "screens/screen_model.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace quillora {

// The top-bar sync button: its busy state, its badge and tooltip, and the run a tap starts.
class SyncIndicatorModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    Q_PROPERTY(QString tooltipKey READ tooltipKey NOTIFY badgeChanged)

public:
    explicit SyncIndicatorModel(QObject* parent = nullptr);

    bool badgeVisible() const;
    QString badgeText() const;
    QString tooltipKey() const;

    // "99+" from 100 on.
    static QString badgeTextFor(int pending);

    Q_INVOKABLE void tap();

signals:
    void badgeChanged();
    // The tap's run ended; the interface shows "sync.done" or "sync.failed".
    void finished(bool ok);

protected:
    void appBound(AppState* app) override;

private:
    QCoro::Task<> runTap();
    int pending() const;
};

} // namespace quillora
