#pragma once

#include <QObject>

namespace quillora {

// Tells whether the machine has some network connection, and when that changes.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool connected() const = 0;

signals:
    void connectivityChanged(bool connected);
};

// Backed by the platform's network information. Without any backend the machine counts as
// online for good: requests then fail on their own, which costs less than never syncing.
class SystemConnectivityMonitor final : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit SystemConnectivityMonitor(QObject* parent = nullptr);
    bool connected() const override;
};

} // namespace quillora
