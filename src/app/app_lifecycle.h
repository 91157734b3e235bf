#pragma once

#include <QObject>

namespace quillora {

// Reports the application's moves between the foreground and the background, and its end.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Back in the foreground after having left it.
    void resumed();
    // Left the foreground (another window active, minimised, screen locked).
    void suspended();
    // The event loop is about to end (the window was closed): last chance to write.
    void quitting();
};

class SystemAppLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    explicit SystemAppLifecycle(QObject* parent = nullptr);

private:
    bool m_wasInactive = false;
};

} // namespace quillora
