#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quillora {

// A list that QML shows, one Q_GADGET per row: each property of the row type is a role of the
// delegate (`required property string title`). View models own one per list and replace or
// update its rows; QML never receives nested maps. Replacing the rows keeps the delegates of the
// rows that remain (their roles change in place) and inserts or removes only the difference.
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
        QList<QVariant> values;
        values.reserve(static_cast<qsizetype>(rows.size()));
        for (const Row& row : rows)
            values.append(QVariant::fromValue(row));
        replace(std::move(values));
    }
    // Changes one row in place: its delegate updates without being built anew.
    template <typename Row> void setRow(int index, const Row& row) { update(index, QVariant::fromValue(row)); }
    template <typename Row> Row row(int index) const { return m_rows.value(index).template value<Row>(); }

signals:
    void countChanged();

private:
    void replace(QList<QVariant> rows);
    void update(int index, QVariant row);

    const QMetaObject& m_rowType;
    QList<QVariant> m_rows;
};

} // namespace quillora
