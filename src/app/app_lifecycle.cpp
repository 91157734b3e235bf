/*
 * Turns Qt's application-state changes, quit signal and raw window events into the signals of
 * AppLifecycle. Two flags hold the last known state, so repeated states and window events emit
 * nothing. Create it after the QGuiApplication: without one the constructor returns early and no
 * signal is connected.
 */
#include "app/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace quillora {

SystemAppLifecycle::SystemAppLifecycle(QObject* parent) : AppLifecycle(parent)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The first activation at start is not a return to the foreground.
        if (state == Qt::ApplicationActive) {
            if (m_wasInactive)
                emit resumed();
            m_wasInactive = false;
        } else {
            // Every state but active counts as away, so going inactive and then hidden emits
            // suspended() once.
            if (!m_wasInactive)
                emit suspended();
            m_wasInactive = true;
        }
    });
    connect(app, &QCoreApplication::aboutToQuit, this, &AppLifecycle::quitting);
    app->installEventFilter(this);
}

bool SystemAppLifecycle::anyWindowShown()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // A minimised window still answers true to isVisible(), hence the second test.
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) {
        return window->isVisible() && !(window->windowStates() & Qt::WindowMinimized);
    });
}

bool SystemAppLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // Every event reaches the window first: one report per event, not one per item it visits.
        if (qobject_cast<QWindow*>(watched))
            emit inputSeen();
        break;
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Expose:
        if (qobject_cast<QWindow*>(watched)) {
            // Asked of all windows together, so hiding a dialog over a visible main window reports
            // nothing.
            const bool shown = anyWindowShown();
            if (shown != m_windowShown) {
                m_windowShown = shown;
                emit windowShownChanged(shown);
            }
        }
        break;
    default:
        break;
    }
    // Returning true would swallow the event for the whole application.
    return false;
}

} // namespace quillora
