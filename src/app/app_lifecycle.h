#pragma once

#include <QObject>

namespace quillora {

// Reports the application's return to the foreground, the only life-cycle event used.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void resumed();
};

class SystemAppLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    explicit SystemAppLifecycle(QObject* parent = nullptr);

private:
    bool m_wasInactive = false;
};

} // namespace quillora
