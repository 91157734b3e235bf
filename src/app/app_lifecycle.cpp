#include "app/app_lifecycle.h"

#include <QGuiApplication>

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
            if (!m_wasInactive)
                emit suspended();
            m_wasInactive = true;
        }
    });
    connect(app, &QCoreApplication::aboutToQuit, this, &AppLifecycle::quitting);
}

} // namespace quillora
