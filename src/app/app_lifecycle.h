#pragma once

#include <QObject>

namespace quillora {

// Reports the application's moves between the foreground and the background, whether its window
// can be seen, the learner's use of the keyboard and the mouse, and its end.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Back in the foreground after having left it.
    void resumed();
    // Left the foreground (another window active, minimised, screen locked).
    void suspended();
    // The window was minimised or hidden (false), or shown again (true).
    void windowShownChanged(bool shown);
    // A key, a click, a wheel turn or a mouse move over one of the application's windows.
    void inputSeen();
    // The event loop is about to end (the window was closed): last chance to write.
    void quitting();
};

class SystemAppLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    explicit SystemAppLifecycle(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether one of the application's top-level windows is visible and not minimised.
    static bool anyWindowShown();

    bool m_wasInactive = false;
    bool m_windowShown = true;
};

} // namespace quillora
