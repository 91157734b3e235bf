#include "screens/common/row_list_model.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quillora {

namespace {

QMetaProperty keyProperty(const QMetaObject& rowType)
{
    const int info = rowType.indexOfClassInfo("RowKey");
    if (info < 0)
        return {};
    const char* name = rowType.classInfo(info).value();
    const int property = rowType.indexOfProperty(name);
    if (property < 0)
        throw std::logic_error(std::string(rowType.className()) + " names the key " + name +
                               ", which is none of its properties");
    return rowType.property(property);
}

} // namespace

RowListModel::RowListModel(const QMetaObject& rowType, QObject* parent)
    : QAbstractListModel(parent), m_rowType(rowType), m_key(keyProperty(rowType))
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

void RowListModel::requireRowType(const QMetaObject& rowType) const
{
    if (&rowType != &m_rowType)
        throw std::logic_error(std::string("a list of ") + m_rowType.className() + " was given a " +
                               rowType.className());
}

void RowListModel::replace(QList<QVariant> rows)
{
    // Never a reset: it destroys every delegate, which loses the focus and the scroll position,
    // and a layout still holding a destroyed delegate crashed Qt 6.4.
    const qsizetype before = m_rows.size();
    if (m_key.isValid())
        replaceByKey(rows);
    else
        replaceByPosition(rows);
    if (m_rows.size() != before)
        emit countChanged();
}

void RowListModel::replaceByPosition(QList<QVariant>& rows)
{
    // Every row kept is reported, changed or not: the pages whose lists have no key (the account
    // screen's segments among them) were laid out against that, and reporting only the changed
    // ones left a layout of the account screen polishing itself in a loop as the text size changed.
    const qsizetype before = m_rows.size();
    const qsizetype kept = std::min(rows.size(), before);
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
}

void RowListModel::replaceByKey(QList<QVariant>& rows)
{
    QList<QVariant> wanted;
    wanted.reserve(rows.size());
    for (const QVariant& row : rows)
        wanted.append(keyOf(row));

    // Rows whose key is gone leave first, neighbours together.
    for (qsizetype last = m_rows.size() - 1; last >= 0; --last) {
        if (wanted.contains(keyOf(m_rows[last])))
            continue;
        qsizetype first = last;
        while (first > 0 && !wanted.contains(keyOf(m_rows[first - 1])))
            --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }

    // Then the new order, row by row: a row already at its place takes its new roles, one further
    // down moves up, and rows not there yet are inserted, neighbours together.
    const auto heldFrom = [this](qsizetype from, const QVariant& key) {
        for (qsizetype j = from; j < m_rows.size(); ++j)
            if (keyOf(m_rows[j]) == key)
                return j;
        return qsizetype(-1);
    };
    bool kept = false;
    for (qsizetype i = 0; i < rows.size();) {
        if (i < m_rows.size() && keyOf(m_rows[i]) == wanted[i]) {
            m_rows[i] = rows[i];
            kept = true;
            ++i;
            continue;
        }
        const qsizetype held = heldFrom(i, wanted[i]);
        if (held >= 0) {
            beginMoveRows({}, static_cast<int>(held), static_cast<int>(held), {}, static_cast<int>(i));
            m_rows.move(held, i);
            endMoveRows();
            m_rows[i] = rows[i];
            kept = true;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < rows.size() && heldFrom(i, wanted[end]) < 0)
            ++end;
        beginInsertRows({}, static_cast<int>(i), static_cast<int>(end - 1));
        for (qsizetype j = i; j < end; ++j)
            m_rows.insert(j, rows[j]);
        endInsertRows();
        i = end;
    }

    // Left over: rows whose key came twice before and once now.
    if (m_rows.size() > rows.size()) {
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(m_rows.size() - 1));
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    // Rows that stayed are all reported, as by position: the account screen's layouts polished
    // in a loop while the text size changed when only the changed ones were.
    if (kept && !m_rows.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(m_rows.size() - 1)));
}

void RowListModel::update(int index, QVariant row)
{
    if (index < 0 || index >= count())
        return;
    change(index, std::move(row));
}

void RowListModel::change(int index, QVariant row)
{
    if (sameRoles(m_rows[index], row))
        return;
    m_rows[index] = std::move(row);
    emit dataChanged(this->index(index), this->index(index));
}

QVariant RowListModel::keyOf(const QVariant& row) const
{
    return m_key.readOnGadget(row.constData());
}

bool RowListModel::sameRoles(const QVariant& a, const QVariant& b) const
{
    for (int i = 0; i < m_rowType.propertyCount(); ++i) {
        const QMetaProperty property = m_rowType.property(i);
        if (property.readOnGadget(a.constData()) != property.readOnGadget(b.constData()))
            return false;
    }
    return true;
}

} // namespace quillora
