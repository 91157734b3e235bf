#include "app/binding_dependency.h"

#include <QMetaProperty>
#include <QObject>
#include <QQmlEngine>
#include <QtCore/private/qmetaobject_p.h>
#include <QtQml/private/qqmlengine_p.h>
#include <QtQml/private/qqmljavascriptexpression_p.h>

namespace quillora {

// A binding records what it reads through the engine's property capture, which Qt 6.4 keeps
// private (later versions call this QQmlEngine::captureProperty): a C++ method cannot otherwise
// tell the binding that called it what its result depends on.
void dependOnProperty(const QObject* object, const char* name)
{
    QQmlEngine* engine = qmlEngine(object);
    if (!engine)
        return;
    QQmlPropertyCapture* capture = QQmlEnginePrivate::get(engine)->propertyCapture;
    if (!capture)
        return;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    Q_ASSERT_X(index >= 0, "dependOnProperty", name);
    if (index < 0)
        return;
    const QMetaProperty property = meta->property(index);
    capture->captureProperty(const_cast<QObject*>(object), property.propertyIndex(),
                             QMetaObjectPrivate::signalIndex(property.notifySignal()));
}

} // namespace quillora
