#pragma once

#include "app/event_loop_probe.h"

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace quillora {

class AppState;

// For the startup benchmark (QUILLORA_STARTUP_PROBE=1): once the home shell's first frame is on
// screen, prints "home-frame rss-kb=N" on standard output; once a frame shows the dashboard's
// figures, "figures-frame rss-kb=N". The start's last work (the hidden tabs, the first
// synchronisation) follows, so the event loop is watched for a moment more; then it prints
// "event-loop longest-ms=X busy-ms=Y over-16ms=N rss-kb=N" (its longest gap without turning
// since the probe was made, the most processor time the interface thread spent in one gap, and
// the gaps longer than a 60 Hz frame) and quits.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    StartupProbe(QQuickWindow* window, AppState* state);
    static bool requested();
    // Resident memory of this process in kilobytes, 0 where the platform does not say.
    static long residentKb();

private:
    void finish();

    QPointer<QQuickWindow> m_window;
    QPointer<AppState> m_state;
    EventLoopProbe m_loop;
    bool m_homeShown = false;
    bool m_figuresShown = false;
};

} // namespace quillora
