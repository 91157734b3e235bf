#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QObject>

namespace quillora::testing {

// Puts a QAbstractItemModelTester on every list model that `owner` is or holds (its children at
// any depth) and that has none yet, and returns how many lists are under watch. From then on every
// change of those lists is checked against the item-model rules (signals in order, counts and
// indexes that agree); a broken one stops the test run. Call it once the view model exists, and
// again after a load that creates lists of its own (the choices of each question).
inline int checkListModels(QObject* owner)
{
    QList<QAbstractItemModel*> models = owner->findChildren<QAbstractItemModel*>();
    if (auto* itself = qobject_cast<QAbstractItemModel*>(owner))
        models.prepend(itself);
    for (QAbstractItemModel* model : models)
        if (!model->findChild<QAbstractItemModelTester*>(QString(), Qt::FindDirectChildrenOnly))
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    return static_cast<int>(models.size());
}

} // namespace quillora::testing
