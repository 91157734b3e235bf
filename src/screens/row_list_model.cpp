/*
 * Presents a list of gadget values to views, with the row type's meta-properties as roles: role
 * Qt::UserRole + i reads property i of a row. A whole new list goes in through a model reset,
 * while a single changed row is announced with dataChanged alone.
 */
#include "screens/row_list_model.h"

#include <QMetaProperty>

namespace quillora {

RowListModel::RowListModel(const QMetaObject& rowType, QObject* parent)
    : QAbstractListModel(parent), m_rowType(rowType)
{
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    // Roles below Qt::UserRole, such as Qt::DisplayRole, come out negative here and get an empty
    // value.
    const int property = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= count() || property < 0 || property >= m_rowType.propertyCount())
        return {};
    return m_rowType.property(property).readOnGadget(m_rows.at(index.row()).constData());
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> roles;
    for (int i = 0; i < m_rowType.propertyCount(); ++i)
        roles.insert(Qt::UserRole + i, m_rowType.property(i).name());
    return roles;
}

void RowListModel::replace(QList<QVariant> rows)
{
    // Compared before the assignment below, after which the old size is gone.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void RowListModel::update(int index, QVariant row)
{
    if (index < 0 || index >= count())
        return;
    m_rows[index] = std::move(row);
    emit dataChanged(this->index(index), this->index(index));
}

} // namespace quillora
