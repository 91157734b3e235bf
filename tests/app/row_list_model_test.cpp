/*
 * Tests how a list model for QML turns a new set of rows into the smallest set of change signals,
 * so that delegates survive an update. Rows without a key are compared by position: the common
 * part is changed in place and the rest inserted or removed. Rows with a key are matched by it, so
 * they can also move. Both table tests feed setRows() one step after another and compare running
 * signal totals, with Qt's own model tester watching for inconsistent signals.
 */
#include "screens/common/row_list_model.h"
#include "screens/common/placement_rows.h"
#include "screens/quiz/quiz_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillora {
namespace {

// The second field is the same in each row, so the title alone tells rows apart.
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
    // The tester is attached before the first change and checks the model at each signal. In Fatal
    // mode an inconsistency, such as a wrong row count, stops the program at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &RowListModel::countChanged);

    // The numbers are totals since the start, as the spies are never cleared. Going from c, d to
    // e, f, g changes two rows in place with one signal, 1 to 2, and inserts one, also 1 to 2.
    // Going on to h removes two rows with a single signal, so removed rises only from 0 to 1.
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
    // The model holds one row, so index 3 is outside it and the call has no effect.
    model.setRow(3, PlacementResultRow{QStringLiteral("out of range"), QString()});
    EXPECT_EQ(titles(model), QStringList{QStringLiteral("y")});
    // Roles are numbered from Qt::UserRole in the order of the row type's properties: the title is
    // the first and the text the second. A role past the last property gives an invalid value.
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole + 1).toString(), QStringLiteral("t"));
    EXPECT_FALSE(model.data(model.index(0), Qt::UserRole + 9).isValid());
}


// The label is the id followed by the suffix, so options({"b"}, "!") keeps the key b but changes
// its label to b!, a change to a row that is otherwise the same.
std::vector<QuizOptionRow> options(std::initializer_list<const char*> ids, const char* changedLabel = "")
{
    std::vector<QuizOptionRow> out;
    for (const char* id : ids)
        out.push_back({QString::fromLatin1(id), QString::fromLatin1(id) + QString::fromLatin1(changedLabel), false, false});
    return out;
}

QStringList optionIds(const RowListModel& model)
{
    QStringList out;
    for (int i = 0; i < model.count(); ++i)
        out << model.row<QuizOptionRow>(i).optionId;
    return out;
}

TEST(RowListModel, KeyedRowsAreMatchedByTheirKeyAndOnlyWhatCameOrWentIsInsertedOrRemoved)
{
    RowListModel model(QuizOptionRow::staticMetaObject, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // These are running totals too. From x, a, c to c, x, a costs one move and no insertion or
    // removal. From c, x, a to a, y, z costs one removal for two neighbouring rows and one
    // insertion for two. Kept rows are announced as changed in one range even when their content
    // is the same, as the second step shows; the last step keeps none, so changed stays at 6.
    const struct {
        std::vector<QuizOptionRow> rows;
        int inserted, removed, moved, changed;
        int changedRow; // a row the last dataChanged must cover, -1 when none is checked
    } steps[] = {
        {options({"a", "b", "c"}), 1, 0, 0, 0, -1},                                // one insertion
        {options({"a", "b", "c"}), 1, 0, 0, 1, 1},                                 // kept rows: one range
        {{options({"a"})[0], options({"b"}, "!")[0], options({"c"})[0]}, 1, 0, 0, 2, 1}, // b's label
        {options({"a", "c"}), 1, 1, 0, 3, -1},                                     // b leaves
        {options({"x", "a", "c"}), 2, 1, 0, 4, -1},                                // x comes first
        {options({"c", "x", "a"}), 2, 1, 1, 5, -1},                                // c moves up
        {options({"a", "y", "z"}), 3, 2, 1, 6, -1}, // c and x leave together, y and z come together
        {options({}), 3, 3, 1, 6, -1},
    };
    // Qt keeps a persistent index on its row through insertions, removals and moves, much as a
    // view keeps a delegate. A model reset or the removal of its row makes it invalid.
    QPersistentModelIndex followed;
    for (const auto& step : steps) {
        QStringList expected;
        for (const QuizOptionRow& row : step.rows)
            expected << row.optionId;
        const std::string name = expected.join(',').toStdString();
        // Taken before setRows(), so that the check after it tells whether row a was really kept.
        // In the first step the model is still empty and there is nothing to follow.
        if (optionIds(model).contains(QStringLiteral("a")))
            followed = model.index(static_cast<int>(optionIds(model).indexOf(QStringLiteral("a"))));
        model.setRows(step.rows);
        EXPECT_EQ(optionIds(model), expected) << name;
        EXPECT_EQ(inserted.count(), step.inserted) << name;
        EXPECT_EQ(removed.count(), step.removed) << name;
        EXPECT_EQ(moved.count(), step.moved) << name;
        EXPECT_EQ(changed.count(), step.changed) << name;
        if (step.changedRow >= 0) {
            // The signal's first two arguments are the ends of the range. The range may be wider
            // than the row in question, so only its covering that row is checked.
            const QModelIndex topLeft = changed.last().at(0).value<QModelIndex>();
            const QModelIndex bottomRight = changed.last().at(1).value<QModelIndex>();
            EXPECT_LE(topLeft.row(), step.changedRow) << name;
            EXPECT_GE(bottomRight.row(), step.changedRow) << name;
        }
        // The delegate of a row that stays follows it wherever the others go.
        if (followed.isValid() && expected.contains(QStringLiteral("a"))) {
            // The first role is the option's id, so reading a here means the index still points at
            // the same option.
            EXPECT_EQ(followed.data(Qt::UserRole).toString(), QStringLiteral("a")) << name;
        }
    }
    EXPECT_EQ(resets.count(), 0) << "delegates are never all destroyed";

    // A row given twice is shown twice; the next rows drop the spare one.
    model.setRows(options({"d", "d"}));
    // Two rows with the same key must not be merged into one, nor upset the matching when only one
    // of them remains.
    EXPECT_EQ(optionIds(model), (QStringList{"d", "d"}));
    model.setRows(options({"d"}));
    EXPECT_EQ(optionIds(model), QStringList{"d"});
}

} // namespace

// A row type whose key names no property of its own.
struct MisnamedKeyRow {
    // Needs the code moc generates from this source, which is why the .moc file is included at the
    // end.
    Q_GADGET
    Q_CLASSINFO("RowKey", "rowId")
    Q_PROPERTY(QString title MEMBER title)
public:
    QString title;
};

namespace {

TEST(RowListModel, RefusesRowsOfAnotherTypeAndAKeyThatIsNoProperty)
{
    RowListModel model(QuizOptionRow::staticMetaObject, nullptr);
    model.setRows(options({"a"}));
    // The type is checked before anything is touched, on writing all rows, writing one and reading
    // one. The option a is therefore still there afterwards.
    EXPECT_THROW(model.setRows(rows({"t"})), std::logic_error);
    EXPECT_THROW(model.setRow(0, PlacementResultRow{}), std::logic_error);
    EXPECT_THROW(model.row<PlacementResultRow>(0), std::logic_error);
    EXPECT_EQ(optionIds(model), QStringList{"a"}) << "a refused row changes nothing";

    // A key that matches no property is refused when the model is created, before any row is
    // given, so the mistake shows at once and not as wrong matching later.
    EXPECT_THROW(RowListModel::of<MisnamedKeyRow>(nullptr), std::logic_error);
}

} // namespace
} // namespace quillora

#include "row_list_model_test.moc"
