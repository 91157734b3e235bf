/*
 * Searches depth first and returns the first match: the item itself, then its direct QObject
 * children, then each child item's subtree.
 */
#include "app/named_object.h"

#include <QQuickItem>

namespace quillora {

QObject* findNamedObject(QQuickItem* from, const QString& name, bool visibleOnly)
{
    if (!from || (visibleOnly && !from->isVisible()))
        return nullptr;
    if (from->objectName() == name)
        return from;
    // Plain objects such as view models are not in childItems().
    for (QObject* child : from->children())
        if (child->objectName() == name)
            return child;
    for (QQuickItem* child : from->childItems())
        if (QObject* found = findNamedObject(child, name, visibleOnly))
            return found;
    return nullptr;
}

} // namespace quillora
