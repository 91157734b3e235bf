#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quillora {

// A list that QML shows, one Q_GADGET per row: each property of the row type is a role of the
// delegate (`required property string title`). View models own one per list and give it their
// new rows whenever something changes; the list works out the difference itself, so that views
// keep the delegates (focus, scroll position) of the rows that remain.
//
// A row says who it is with `Q_CLASSINFO("RowKey", "<property>")`, naming the property that
// identifies it (an id): rows are then matched by that key, rows that came, went or moved are
// inserted, removed or moved, and those that stayed are reported by `dataChanged`. A row type
// without a key is matched by position (a fixed grid whose cells must stay the same items, a
// list whose rows have no identity): the rows in place are reported changed, only the tail is
// inserted or removed. `setRow` reports its row only when a role differs.
//
// Rows of another type than the list's are refused with std::logic_error: they would show as
// empty roles.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists come from their view model.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    RowListModel(const QMetaObject& rowType, QObject* parent);

    template <typename Row> static RowListModel* of(QObject* parent)
    {
        return new RowListModel(Row::staticMetaObject, parent);
    }

    int count() const { return static_cast<int>(m_rows.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    template <typename Row> void setRows(const std::vector<Row>& rows)
    {
        requireRowType(Row::staticMetaObject);
        QList<QVariant> values;
        values.reserve(static_cast<qsizetype>(rows.size()));
        for (const Row& row : rows)
            values.append(QVariant::fromValue(row));
        replace(std::move(values));
    }
    // Changes one row in place: its delegate updates without being built anew.
    template <typename Row> void setRow(int index, const Row& row)
    {
        requireRowType(Row::staticMetaObject);
        update(index, QVariant::fromValue(row));
    }
    template <typename Row> Row row(int index) const
    {
        requireRowType(Row::staticMetaObject);
        return m_rows.value(index).template value<Row>();
    }

signals:
    void countChanged();

private:
    void requireRowType(const QMetaObject& rowType) const;
    void replace(QList<QVariant> rows);
    void replaceByPosition(QList<QVariant>& rows);
    void replaceByKey(QList<QVariant>& rows);
    void update(int index, QVariant row);
    QVariant keyOf(const QVariant& row) const;
    bool sameRoles(const QVariant& a, const QVariant& b) const;
    // Replaces the row at `index` and reports it, when any of its roles differ.
    void change(int index, QVariant row);

    const QMetaObject& m_rowType;
    QMetaProperty m_key;
    QList<QVariant> m_rows;
};

} // namespace quillora
