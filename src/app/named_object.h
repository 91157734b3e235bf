#pragma once

#include <QString>

class QObject;
class QQuickItem;

namespace quillora {

// The object called `name` in the visual tree under `from`: an item, or a plain object that an
// item holds (a view model). Pages built by loaders hang from their loader as items, not as
// objects, which is why the walk follows the items. With `visibleOnly`, hidden branches are
// skipped, as a user sees them.
QObject* findNamedObject(QQuickItem* from, const QString& name, bool visibleOnly = false);

} // namespace quillora
