#include "app/pointer_press.h"

#include <QCoreApplication>
#include <QEvent>

namespace quillora {

PointerPress::PointerPress(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool PointerPress::eventFilter(QObject* watched, QEvent* event)
{
    // Windows see every press first; the items they pass it on to need not be watched.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setDown(true);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Leave:
        setDown(false);
        break;
    default:
        break;
    }
    return false;
}

void PointerPress::setDown(bool down)
{
    if (down == m_down)
        return;
    m_down = down;
    emit downChanged();
}

} // namespace quillora
