/*
 * Checks the logic behind the onboarding form fields without building a screen: search keys,
 * picker rows and their sheet, the birth date range and text forms, and the calendar's moves. Many
 * tests are tables of inputs and expected strings, with rows and dates flattened to text so that a
 * mismatch reads plainly. Where a rule depends on today's date, the test passes that date in, so
 * the results do not change with the clock. The model tests call testing::checkListModels on a
 * fresh model before they drive it, then follow one model through a sequence in which each step
 * starts from the state left by the last.
 */
#include "screens/onboarding/birth_date.h"
#include "screens/onboarding/date_picker_model.h"
#include "screens/onboarding/picker_rows.h"
#include "screens/onboarding/picker_sheet_model.h"
#include "list_model_checks.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

// The literals in these tables hold accented letters as UTF-8 bytes. Decoding them as Latin-1
// would turn one "é" into two characters, and neither the keys nor the labels would compare equal.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Leaving out the group gives an empty string, which marks an option that belongs to no group.
PickerOption option(const char* value, const char* label, const char* group = "")
{
    return {u(value), u(label), u(group)};
}

// The rows as one line of text: headers in brackets, options by value.
QString describe(const std::vector<PickerRow>& rows, const std::vector<PickerOption>& options)
{
    QStringList parts;
    // An option row carries an index, not a value, so the options given here must be the same
    // list, in the same order, that the rows were made from.
    for (const PickerRow& row : rows)
        parts << (row.kind == PickerRow::Kind::Header ? QLatin1Char('[') + row.text + QLatin1Char(']')
                                                      : options[static_cast<std::size_t>(row.option)].value);
    return parts.join(QLatin1Char(' '));
}

// The order is part of the test: the two options of "Ministères" are apart, and so are the two
// without a group, so gathering visibly changes the sequence.
const std::vector<PickerOption> kAdministrations = {
    option("minfi", "Ministère des Finances", "Ministères"),
    option("mairie", "Mairie de Yaoundé"),
    option("cour", "Cour suprême", "Juridictions"),
    option("minsante", "Ministère de la Santé", "Ministères"),
    option("crtv", "Office de radiodiffusion"),
};

QString iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

// Each table letter folds to a single letter, ligatures included: "Œuvre" becomes "ouvre", not
// "oeuvre". Case is folded even where the accent table has no entry, so "Ł" becomes "ł" but keeps
// its stroke.
TEST(PickerSearchKey, FoldsCaseThenTheAccentTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Éducation Supérieure", "education superieure"},
        {"ÇA", "ca"},
        {"Œuvre d'État", "ouvre d'etat"},
        {"Cæcum", "cacum"},
        {"àáâãäåçèéêëìíîïñòóôõöùúûüýÿœæ", "aaaaaaceeeeiiiinooooouuuuyyoa"},
        // Letters outside the table stay as they are.
        {"Łódź-ß", "łodź-ß"},
        // A character outside the basic plane is one code point, kept whole.
        {"É\xF0\x9D\x90\x80é", "e\xF0\x9D\x90\x80"
                               "e"},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(searchKey(u(text)), u(key)) << text;
}

// The query is trimmed and folded like the labels: "  SANTE " finds "Ministère de la Santé". A
// group name counts as a match only when grouping is on, so "juridic" finds "cour" in one case and
// nothing in the other. A query of blanks filters nothing.
TEST(PickerRows, FilterByLabelOrGroupAndGatherGroups)
{
    struct Case {
        const char* query;
        bool grouped;
        const char* rows;
    };
    const Case cases[] = {
        // Options of a group gather under one header at the group's first appearance; options
        // without a group come without a header at their own group's place.
        {"", true, "[Ministères] minfi minsante mairie crtv [Juridictions] cour"},
        {"", false, "minfi mairie cour minsante crtv"},
        {"   ", false, "minfi mairie cour minsante crtv"},
        {"ministere", true, "[Ministères] minfi minsante"},
        {"  SANTE ", true, "[Ministères] minsante"},
        {"juridic", true, "[Juridictions] cour"},
        {"juridic", false, ""},
        {"zzz", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(pickerRows(kAdministrations, u(c.query), c.grouped), kAdministrations), u(c.rows))
            << '"' << c.query << "\" grouped " << c.grouped;
}

// Pins both sides of the limit: twelve options give no search box, the thirteenth brings it. The
// whole list is passed again each time, since setOptions replaces the options rather than adding
// to them.
TEST(PickerSheet, SearchBoxFromThirteenOptions)
{
    PickerSheetModel model;
    testing::checkListModels(&model);
    QVariantList options;
    for (int i = 0; i < 12; ++i)
        options.append(pickerOptionMap({QString::number(i), QStringLiteral("Option %1").arg(i), {}}));
    model.setOptions(options);
    EXPECT_FALSE(model.searchable());
    options.append(pickerOptionMap({QStringLiteral("12"), QStringLiteral("Option 12"), {}}));
    model.setOptions(options);
    EXPECT_TRUE(model.searchable());
}

TEST(PickerSheet, MarksTheSelectionAndReportsNoMatch)
{
    PickerSheetModel model;
    testing::checkListModels(&model);
    QVariantList options;
    for (const PickerOption& o : kAdministrations)
        options.append(pickerOptionMap(o));
    model.setOptions(options);
    model.setGrouped(true);
    model.setSelected(QStringLiteral("minsante"));

    // Five options and two headers make seven rows: header, minfi, minsante, mairie, crtv, header,
    // cour. The row numbers below depend on this order, so a wrong count stops the test.
    ASSERT_EQ(model.rowCount(), 7);
    auto at = [&](int row, int role) { return model.data(model.index(row), role); };
    EXPECT_EQ(at(0, PickerSheetModel::KindRole).value<PickerSheetModel::LineKind>(), PickerSheetModel::LineKind::Header);
    EXPECT_EQ(at(1, PickerSheetModel::KindRole).value<PickerSheetModel::LineKind>(), PickerSheetModel::LineKind::Option);
    EXPECT_EQ(at(2, PickerSheetModel::ValueRole).toString(), QStringLiteral("minsante"));
    EXPECT_TRUE(at(2, PickerSheetModel::SelectedRole).toBool());
    EXPECT_FALSE(at(1, PickerSheetModel::SelectedRole).toBool());
    // A header is not an option, so it must not read as selected.
    EXPECT_FALSE(at(0, PickerSheetModel::SelectedRole).toBool());
    // Row 1 already holds an option, yet 2 is expected: the row of the selected "minsante".
    EXPECT_EQ(model.firstOptionRow(), 2);
    EXPECT_EQ(model.labelOf(QStringLiteral("cour")), u("Cour suprême"));

    model.setQuery(QStringLiteral("nothing like it"));
    EXPECT_TRUE(model.empty());
    // With no row left there is no index to give, hence -1. Callers must handle it before using
    // the result as a row.
    EXPECT_EQ(model.firstOptionRow(), -1);
    model.setQuery({});
    EXPECT_FALSE(model.empty());
}

// The two ends are worked out differently. The earliest date is 1 January of the year 80 back,
// whatever the day: 17 May 2024 gives 1944-01-01. The latest is the same day 18 years back,
// 2006-05-17, so somebody whose eighteenth birthday is today is still accepted.
TEST(BirthDateRange, FromEightyToEighteenYearsBack)
{
    struct Case {
        QDate today;
        const char* earliest;
        const char* latest;
    };
    const Case cases[] = {
        {QDate(2024, 5, 17), "1944-01-01", "2006-05-17"},
        {QDate(2024, 1, 1), "1944-01-01", "2006-01-01"},
        // 29 February has no match 18 years back: the day rolls over into March.
        {QDate(2024, 2, 29), "1944-01-01", "2006-03-01"},
        {QDate(2030, 12, 31), "1950-01-01", "2012-12-31"},
    };
    for (const Case& c : cases) {
        const BirthDateRange range = birthDateRange(c.today);
        EXPECT_EQ(iso(range.earliest), u(c.earliest)) << iso(c.today).toStdString();
        EXPECT_EQ(iso(range.latest), u(c.latest)) << iso(c.today).toStdString();
    }
}

TEST(BirthDateRange, PickerOpensInsideTheRange)
{
    const std::pair<QDate, const char*> cases[] = {
        {QDate(), "1989-01-01"},           // no value: 1 January, 35 years back
        {QDate(1990, 3, 5), "1990-03-05"}, // the chosen date
        {QDate(1930, 6, 1), "1944-01-01"}, // a stored date older than the range
        {QDate(2015, 6, 1), "2006-05-17"}, // a stored date younger than the range
    };
    // For 17 May 2024 the range is 1944-01-01 to 2006-05-17. A date outside it is moved to the
    // nearer end, so the picker has a valid day to open on.
    for (const auto& [value, start] : cases)
        EXPECT_EQ(iso(birthDatePickerStart(value, QDate(2024, 5, 17))), u(start)) << start;
}

// Only the stored form, year first with two-digit month and day, is parsed; a time after it is
// dropped. The shown form is not read back, and a day that does not exist, such as 30 February, is
// refused. A refused text gives an invalid date, which both formatters turn into an empty string.
TEST(BirthDateText, StoredAndShownForms)
{
    struct Case {
        const char* text;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"1990-03-05", "1990-03-05", "05/03/1990"},
        {"1990-03-05T00:00:00.000Z", "1990-03-05", "05/03/1990"},
        {"05/03/1990", "", ""},
        {"1990-02-30", "", ""},
        {"1990-3-5", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QDate date = parseBirthDate(u(c.text));
        EXPECT_EQ(birthDateIso(date), u(c.stored)) << c.text;
        EXPECT_EQ(birthDateDisplay(date), u(c.shown)) << c.text;
    }
    // The year is padded to four digits, which keeps the stored text at a fixed width.
    EXPECT_EQ(birthDateIso(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
}

// Looks a day up by its date, so tests need not work out its place in the grid. A date that is not
// in the grid gives a default cell.
DayCell cellOf(const DatePickerModel& picker, const QString& date)
{
    for (int i = 0; i < picker.days()->count(); ++i)
        if (picker.days()->row<DayCell>(i).iso == date)
            return picker.days()->row<DayCell>(i);
    return {};
}

TEST(DatePicker, MonthGridStartsOnMondayAndKnowsTheRange)
{
    DatePickerModel picker;
    testing::checkListModels(&picker);
    picker.open(QStringLiteral("2006-05-10"), QStringLiteral("1944-01-01"), QStringLiteral("2006-05-17"));
    // Six weeks of seven days. 1 May 2006 is a Monday, so it fills cell 0, and the grid runs on to
    // 11 June; that is why 1 June has a cell, but outside the month.
    ASSERT_EQ(picker.days()->count(), 42);
    EXPECT_EQ(picker.days()->row<DayCell>(0).iso, QStringLiteral("2006-05-01"));
    EXPECT_TRUE(cellOf(picker, QStringLiteral("2006-05-10")).current);
    EXPECT_TRUE(cellOf(picker, QStringLiteral("2006-05-17")).selectable);
    EXPECT_FALSE(cellOf(picker, QStringLiteral("2006-05-18")).selectable);
    EXPECT_FALSE(cellOf(picker, QStringLiteral("2006-06-01")).inMonth);
    // The range ends within May 2006, so there is no later month to show.
    EXPECT_FALSE(picker.canShowNext());
    EXPECT_TRUE(picker.canShowPrevious());
    // 1944 to 2006 with both ends counted is 63 years, listed newest first, so 2006 has index 0.
    EXPECT_EQ(picker.years()->count(), 63);
    EXPECT_EQ(picker.years()->row<YearCell>(0).year, 2006);
    EXPECT_TRUE(picker.years()->row<YearCell>(0).current);
    EXPECT_EQ(picker.visibleYearIndex(), 0);
}

TEST(DatePicker, KeyboardMovesStayInsideTheRange)
{
    DatePickerModel picker;
    testing::checkListModels(&picker);
    picker.open(QStringLiteral("1990-03-31"), QStringLiteral("1944-01-01"), QStringLiteral("2006-05-17"));
    // February 1990 has no 31st, so the day is cut to the 28th. The shorter day is then the new
    // starting point: seven days on is 7 March, and the visible month follows.
    picker.moveMonths(-1);
    EXPECT_EQ(picker.current(), QStringLiteral("1990-02-28"));
    picker.moveDays(7);
    EXPECT_EQ(picker.current(), QStringLiteral("1990-03-07"));
    EXPECT_EQ(picker.visibleMonth(), 3);
    picker.moveToMonthEnd();
    EXPECT_EQ(picker.current(), QStringLiteral("1990-03-31"));
    picker.moveToMonthStart();
    EXPECT_EQ(picker.current(), QStringLiteral("1990-03-01"));
    // Sixty years before 1 March 1990 is 1930, below the range, so the move stops at the earliest
    // date instead of being ignored.
    picker.moveMonths(-12 * 60);
    EXPECT_EQ(picker.current(), QStringLiteral("1944-01-01"));
    picker.moveDays(-1);
    EXPECT_EQ(picker.current(), QStringLiteral("1944-01-01"));
    picker.showYear(2006);
    EXPECT_EQ(picker.current(), QStringLiteral("2006-01-01"));
    picker.setCurrent(QStringLiteral("2006-05-17"));
    picker.moveDays(1);
    EXPECT_EQ(picker.current(), QStringLiteral("2006-05-17"));
}

// A missing 29 February falls back to the 28th here, whereas birthDateRange rolls it over to 1
// March.
TEST(DatePicker, YearJumpKeepsTheDayWhereItExists)
{
    DatePickerModel picker;
    testing::checkListModels(&picker);
    picker.open(QStringLiteral("1988-02-29"), QStringLiteral("1944-01-01"), QStringLiteral("2006-05-17"));
    picker.showYear(1990);
    EXPECT_EQ(picker.current(), QStringLiteral("1990-02-28"));
}

TEST(DatePicker, TitlesFollowTheLanguage)
{
    DatePickerModel picker;
    testing::checkListModels(&picker);
    picker.open(QStringLiteral("1990-03-05"), QStringLiteral("1944-01-01"), QStringLiteral("2006-05-17"));
    // French is expected before a language has been set. The later switch must change the title
    // without opening the picker again.
    EXPECT_EQ(picker.monthTitle(), QStringLiteral("Mars 1990"));
    picker.setLang(QStringLiteral("en"));
    EXPECT_EQ(picker.monthTitle(), QStringLiteral("March 1990"));
    EXPECT_EQ(picker.weekdayNames().size(), 7);
}

} // namespace
} // namespace quillora
