#include "screens/common/row_list_model.h"

#include <QMetaProperty>

#include <algorithm>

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
    // Rows that stay are updated in place and only the tail is inserted or removed, so that views
    // keep their delegates: a reset destroys them all, which loses the focus and the scroll
    // position, and a layout still holding a destroyed delegate crashed Qt 6.4.
    const qsizetype kept = std::min(rows.size(), m_rows.size());
    const qsizetype before = m_rows.size();
    for (qsizetype i = 0; i < kept; ++i)
        m_rows[i] = rows[i];
    if (kept > 0)
        emit dataChanged(index(0), index(static_cast<int>(kept - 1)));
    if (rows.size() > before) {
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(rows.size() - 1));
        for (qsizetype i = before; i < rows.size(); ++i)
            m_rows.append(std::move(rows[i]));
        endInsertRows();
    } else if (rows.size() < before) {
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(before - 1));
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    if (rows.size() != before)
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
