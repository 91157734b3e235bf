#include "app/startup_probe.h"

#include "app/app_state.h"
#include "app/named_object.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>

#include <cstdio>

namespace quillora {

StartupProbe::StartupProbe(QQuickWindow* window, AppState* state)
    : QObject(window), m_window(window), m_state(state)
{
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        if (!m_state || m_state->view() != AppState::View::Home)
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
        std::printf("figures-frame rss-kb=%ld\n", residentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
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
