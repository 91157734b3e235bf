#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace quillora {

class AppState;

// For the startup benchmark (QUILLORA_STARTUP_PROBE=1): once the home shell's first frame is on
// screen, prints "home-frame rss-kb=N" on standard output; once a frame shows the dashboard's
// figures, "figures-frame rss-kb=N", and quits.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    StartupProbe(QQuickWindow* window, AppState* state);
    static bool requested();
    // Resident memory of this process in kilobytes, 0 where the platform does not say.
    static long residentKb();

private:
    QPointer<QQuickWindow> m_window;
    QPointer<AppState> m_state;
    bool m_homeShown = false;
};

} // namespace quillora
