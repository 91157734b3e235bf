#include "screens/common/row_list_model.h"
#include "screens/common/placement_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillora {
namespace {

std::vector<PlacementResultRow> rows(std::initializer_list<const char*> titles)
{
    std::vector<PlacementResultRow> out;
    for (const char* title : titles)
        out.push_back({QString::fromLatin1(title), QStringLiteral("text")});
    return out;
}

QStringList titles(const RowListModel& model)
{
    QStringList out;
    for (int i = 0; i < model.count(); ++i)
        out << model.row<PlacementResultRow>(i).title;
    return out;
}

TEST(RowListModel, NewRowsChangeTheRowsInPlaceAndOnlyInsertOrRemoveTheDifference)
{
    RowListModel model(PlacementResultRow::staticMetaObject, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &RowListModel::countChanged);

    const struct {
        std::vector<PlacementResultRow> rows;
        int inserted, removed, changed, counts;
    } steps[] = {
        {rows({"a", "b"}), 1, 0, 0, 1},
        {rows({"c", "d"}), 1, 0, 1, 1},      // same count: in place
        {rows({"e", "f", "g"}), 2, 0, 2, 2}, // one more
        {rows({"h"}), 2, 1, 3, 3},           // two fewer
        {rows({}), 2, 2, 3, 4},
    };
    for (const auto& step : steps) {
        model.setRows(step.rows);
        QStringList expected;
        for (const PlacementResultRow& row : step.rows)
            expected << row.title;
        EXPECT_EQ(titles(model), expected);
        EXPECT_EQ(inserted.count(), step.inserted) << expected.join(',').toStdString();
        EXPECT_EQ(removed.count(), step.removed) << expected.join(',').toStdString();
        EXPECT_EQ(changed.count(), step.changed) << expected.join(',').toStdString();
        EXPECT_EQ(counts.count(), step.counts) << expected.join(',').toStdString();
    }
    EXPECT_EQ(resets.count(), 0) << "delegates are never all destroyed";

    model.setRows(rows({"x"}));
    model.setRow(0, PlacementResultRow{QStringLiteral("y"), QStringLiteral("t")});
    model.setRow(3, PlacementResultRow{QStringLiteral("out of range"), QString()});
    EXPECT_EQ(titles(model), QStringList{QStringLiteral("y")});
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole + 1).toString(), QStringLiteral("t"));
    EXPECT_FALSE(model.data(model.index(0), Qt::UserRole + 9).isValid());
}

} // namespace
} // namespace quillora
