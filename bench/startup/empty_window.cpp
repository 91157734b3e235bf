// The reference for the startup benchmark: an empty Qt Quick window, measured the same way as the
// application (process start to first frame), printing "first-frame longest-ms=X busy-ms=Y
// rss-kb=N" (the event loop's longest gap without turning until then, and the most processor time
// spent in one gap) and quitting.

#include "app/event_loop_probe.h"
#include "app/startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 900; visible: true }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    quillora::EventLoopProbe probe;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&probe] {
        probe.stop();
        std::printf("first-frame longest-ms=%.1f busy-ms=%.1f rss-kb=%ld\n", probe.longestMs(), probe.longestBusyMs(),
                    quillora::StartupProbe::residentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    probe.start();
    return QGuiApplication::exec();
}
