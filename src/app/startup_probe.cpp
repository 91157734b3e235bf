#include "app/startup_probe.h"

#include "app/app_state.h"
#include "app/named_object.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace quillora {

namespace {

// How long the event loop is still watched once the figures show: the hidden tabs and the first
// synchronisation's attempt come within it.
constexpr int kSettleMs = 1000;

} // namespace

StartupProbe::StartupProbe(QQuickWindow* window, AppState* state)
    : QObject(window), m_window(window), m_state(state)
{
    m_loop.start();
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_figuresShown || !m_state || m_state->view() != AppState::View::Home)
            return;
        if (!m_homeShown) {
            m_homeShown = true;
            std::printf("home-frame rss-kb=%ld\n", residentKb());
            std::fflush(stdout);
        }
        // The dashboard reads its figures away from the interface and says when they are in.
        const QObject* dashboard = findNamedObject(m_window->contentItem(), QStringLiteral("dashboardModel"));
        if (!dashboard || dashboard->property("loading").toBool())
            return;
        m_figuresShown = true;
        std::printf("figures-frame rss-kb=%ld\n", residentKb());
        std::fflush(stdout);
        QTimer::singleShot(kSettleMs, this, &StartupProbe::finish);
    });
}

void StartupProbe::finish()
{
    m_loop.stop();
    std::printf("event-loop longest-ms=%.1f busy-ms=%.1f over-16ms=%d rss-kb=%ld\n", m_loop.longestMs(),
                m_loop.longestBusyMs(), m_loop.framesOver(), residentKb());
    std::fflush(stdout);
    QCoreApplication::quit();
}

bool StartupProbe::requested()
{
    return qEnvironmentVariableIntValue("QUILLORA_STARTUP_PROBE") == 1;
}

long StartupProbe::residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace quillora
