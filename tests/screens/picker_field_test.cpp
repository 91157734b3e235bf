/*
 * Checks how a choice list is searched, grouped and offered to the picker sheet. The lower layer
 * is tested as plain functions: searchKey folds a text for comparison, and pickerRows turns
 * options and a query into header and option rows. The model tests then feed the same options in
 * as variant maps and read the resulting rows through roles, as a view would. Rows refer to
 * options by index, so rows and options have to come from the same list.
 */
#include "screens/picker_rows.h"
#include "screens/picker_sheet_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace quillora;

namespace {

// The literals hold accented letters, so they are decoded as UTF-8. Leaving out the group gives an
// empty one, which means the option gets no header.
PickerOption option(const char* value, const char* label, const char* group = "")
{
    return {QString::fromUtf8(value), QString::fromUtf8(label), QString::fromUtf8(group)};
}

// The rows as one line of text: headers in brackets, options by value.
QString describe(const std::vector<PickerRow>& rows, const std::vector<PickerOption>& options)
{
    // The index in an option row is used without a check, so options must be the very list the
    // rows were built from. No rows give an empty string, which is what the "no match" case
    // expects.
    QStringList parts;
    for (const PickerRow& row : rows)
        parts << (row.kind == PickerRow::Kind::Header ? QLatin1Char('[') + row.text + QLatin1Char(']')
                                                      : options[static_cast<std::size_t>(row.option)].value);
    return parts.join(QLatin1Char(' '));
}

// The order matters to the tests: the two ministries are apart, with an ungrouped option and
// another group between them, so grouping has to gather them. The two ungrouped options are apart
// for the same reason.
const std::vector<PickerOption> kAdministrations = {
    option("minfi", "Ministère des Finances", "Ministères"),
    option("mairie", "Mairie de Yaoundé", ""),
    option("cour", "Cour suprême", "Juridictions"),
    option("minsante", "Ministère de la Santé", "Ministères"),
    option("crtv", "Office de radiodiffusion", ""),
};

} // namespace

class PickerFieldTest : public QObject {
    Q_OBJECT

private slots:
    // Case is folded before accents, so a capital such as É first becomes é and then e. Each
    // letter of the table maps to one letter, ligatures included: œ becomes o and not oe, so
    // "Œuvre" gives "ouvre".
    void searchKeyFoldsCaseThenAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("accents and case") << QStringLiteral("Éducation Supérieure") << QStringLiteral("education superieure");
        QTest::newRow("capital cedilla") << QStringLiteral("ÇA") << QStringLiteral("ca");
        QTest::newRow("ligature, apostrophe, space") << QStringLiteral("Œuvre d'État") << QStringLiteral("ouvre d'etat");
        QTest::newRow("ae ligature") << QStringLiteral("Cæcum") << QStringLiteral("cacum");
        QTest::newRow("every letter of the table")
            << QStringLiteral("àáâãäåçèéêëìíîïñòóôõöùúûüýÿœæ") << QStringLiteral("aaaaaaceeeeiiiinooooouuuuyyoa");
        // Ł is still lowered to ł and ó loses its accent, but ł, ź and ß are kept because the
        // folding has no entry for them.
        QTest::newRow("letters outside the table stay") << QStringLiteral("Łódź-ß") << QStringLiteral("łodź-ß");
        // U+1D400 takes two UTF-16 units in a QString; both must come through in order, with the
        // letters around it still folded.
        QTest::newRow("a character outside the basic plane stays whole")
            << QStringLiteral("É\U0001D400é") << QStringLiteral("e\U0001D400e");
    }
    void searchKeyFoldsCaseThenAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(searchKey(text), key);
    }

    void rowsFilterAndGroup_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("rows");
        // Options of one group gather under one header at the group's first appearance; options
        // without a group come without a header at their own group's place.
        QTest::newRow("everything, grouped") << QString() << true
                                             << QStringLiteral("[Ministères] minfi minsante mairie crtv [Juridictions] cour");
        QTest::newRow("everything, flat") << QString() << false << QStringLiteral("minfi mairie cour minsante crtv");
        QTest::newRow("a query of spaces shows everything") << QStringLiteral("   ") << false
                                                            << QStringLiteral("minfi mairie cour minsante crtv");
        // The accent is folded on both sides, and the options left keep their header while the
        // groups without a match lose theirs.
        QTest::newRow("typed without accents") << QStringLiteral("ministere") << true
                                               << QStringLiteral("[Ministères] minfi minsante");
        QTest::newRow("surrounding spaces ignored") << QStringLiteral("  SANTE ") << true
                                                    << QStringLiteral("[Ministères] minsante");
        // "Cour suprême" does not contain the query, so this option is found through its group
        // name alone.
        QTest::newRow("a group's name shows the whole group") << QStringLiteral("juridic") << true
                                                              << QStringLiteral("[Juridictions] cour");
        QTest::newRow("group names are not searched without grouping") << QStringLiteral("juridic") << false
                                                                       << QString();
        QTest::newRow("no match") << QStringLiteral("zzz") << true << QString();
    }
    void rowsFilterAndGroup()
    {
        QFETCH(QString, query);
        QFETCH(bool, grouped);
        QFETCH(QString, rows);
        QCOMPARE(describe(pickerRows(kAdministrations, query, grouped), kAdministrations), rows);
    }

    // The limit lies between 12 and 13: the loop makes values 0 to 11, which is still too few, and
    // value 12 is the thirteenth option.
    void searchBoxFromThirteenOptions()
    {
        PickerSheetModel model;
        QVariantList options;
        for (int i = 0; i < 12; ++i)
            options.append(pickerOptionMap({QString::number(i), QStringLiteral("Option %1").arg(i), {}}));
        model.setOptions(options);
        QVERIFY(!model.searchable());
        options.append(pickerOptionMap({QStringLiteral("12"), QStringLiteral("Option 12"), {}}));
        model.setOptions(options);
        QVERIFY(model.searchable());
    }

    // Five options and two headers make 7 rows. Row 0 is the "Ministères" header, row 1 is minfi
    // and row 2 is minsante, moved up next to it by the grouping. A header does not count as
    // selected.
    void sheetModelMarksSelectionAndReportsNoMatch()
    {
        PickerSheetModel model;
        QVariantList options;
        for (const PickerOption& o : kAdministrations)
            options.append(pickerOptionMap(o));
        model.setOptions(options);
        model.setGrouped(true);
        model.setSelected(QStringLiteral("minsante"));

        QCOMPARE(model.rowCount(), 7);
        auto at = [&](int row, int role) { return model.data(model.index(row), role); };
        QCOMPARE(at(0, PickerSheetModel::KindRole).toString(), QStringLiteral("header"));
        QCOMPARE(at(2, PickerSheetModel::ValueRole).toString(), QStringLiteral("minsante"));
        QVERIFY(at(2, PickerSheetModel::SelectedRole).toBool());
        QVERIFY(!at(1, PickerSheetModel::SelectedRole).toBool());
        QVERIFY(!at(0, PickerSheetModel::SelectedRole).toBool());
        QCOMPARE(model.labelOf(QStringLiteral("cour")), QStringLiteral("Cour suprême"));

        // The spy is attached after the setup, so the rebuilds caused by setting options and
        // grouping are not counted, and the query must cause exactly one.
        QSignalSpy rebuilt(&model, &PickerSheetModel::rowsRebuilt);
        model.setQuery(QStringLiteral("nothing like it"));
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(model.empty());
        // Clearing the query brings the rows back from the options the model still holds, with no
        // new setOptions call.
        model.setQuery({});
        QVERIFY(!model.empty());
    }
};

QTEST_GUILESS_MAIN(PickerFieldTest)
#include "picker_field_test.moc"
