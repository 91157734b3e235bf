/*
 * Checks the birth date rules and the calendar model behind the date field, with today passed in
 * as a fixed date so that results do not depend on the clock. The free functions are covered by
 * tables: the allowed range, the day a picker opens on, and the stored and shown forms of a text.
 * The model tests call open with a day and both range ends before any move, then read the current
 * day back. Days are compared as ISO text, which keeps failure output readable.
 */
#include "screens/birth_date.h"
#include "screens/date_picker_model.h"

#include <QTest>

using namespace quillora;

namespace {

// An invalid QDate becomes an empty string here, so a missing date shows up as a mismatch with the
// expected day.
QString iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

class BirthDateFieldTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first and then runs the slot of the same name once per row. The
    // earliest day is 1 January of the year 80 back, whatever the month, so each 2024 row gives
    // 1944-01-01. The latest day keeps month and day: 2024-05-17 gives 2006-05-17.
    void rangeRunsFromEightyToEighteenYearsBack_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("earliest");
        QTest::addColumn<QString>("latest");
        QTest::newRow("ordinary day") << QDate(2024, 5, 17) << QStringLiteral("1944-01-01") << QStringLiteral("2006-05-17");
        QTest::newRow("new year's day") << QDate(2024, 1, 1) << QStringLiteral("1944-01-01") << QStringLiteral("2006-01-01");
        // 29 February of a leap year has no match 18 years back: the day rolls over.
        QTest::newRow("29 February") << QDate(2024, 2, 29) << QStringLiteral("1944-01-01") << QStringLiteral("2006-03-01");
        QTest::newRow("end of year") << QDate(2030, 12, 31) << QStringLiteral("1950-01-01") << QStringLiteral("2012-12-31");
    }
    void rangeRunsFromEightyToEighteenYearsBack()
    {
        QFETCH(QDate, today);
        QFETCH(QString, earliest);
        QFETCH(QString, latest);
        const BirthDateRange range = birthDateRange(today);
        QCOMPARE(iso(range.earliest), earliest);
        QCOMPARE(iso(range.latest), latest);
    }

    void pickerStartsInsideTheRange_data()
    {
        QTest::addColumn<QDate>("value");
        QTest::addColumn<QString>("start");
        // An invalid date stands for "nothing chosen yet"; with today fixed in 2024, the start
        // year is 2024 - 35 = 1989.
        QTest::newRow("no value: 1 January, 35 years back") << QDate() << QStringLiteral("1989-01-01");
        QTest::newRow("a chosen date") << QDate(1990, 3, 5) << QStringLiteral("1990-03-05");
        // A date stored elsewhere may lie outside: the picker opens on the nearest allowed day.
        QTest::newRow("older than the range") << QDate(1930, 6, 1) << QStringLiteral("1944-01-01");
        QTest::newRow("younger than the range") << QDate(2015, 6, 1) << QStringLiteral("2006-05-17");
    }
    void pickerStartsInsideTheRange()
    {
        QFETCH(QDate, value);
        QFETCH(QString, start);
        QCOMPARE(iso(birthDatePickerStart(value, QDate(2024, 5, 17))), start);
    }

    void storedAndShownForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << QStringLiteral("1990-03-05") << QStringLiteral("1990-03-05") << QStringLiteral("05/03/1990");
        QTest::newRow("with a time part") << QStringLiteral("1990-03-05T00:00:00.000Z") << QStringLiteral("1990-03-05") << QStringLiteral("05/03/1990");
        // Text that cannot be read gives a date that both formatters turn into an empty string.
        // The next row has the right pattern but still fails, because February has no 30th.
        QTest::newRow("day first is not read") << QStringLiteral("05/03/1990") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("impossible day") << QStringLiteral("1990-02-30") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("unpadded") << QStringLiteral("1990-3-5") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
    }
    void storedAndShownForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const QDate date = parseBirthDate(text);
        QCOMPARE(birthDateIso(date), stored);
        QCOMPARE(birthDateDisplay(date), shown);
    }

    void yearIsPaddedToFourDigits() { QCOMPARE(birthDateIso(QDate(987, 1, 2)), QStringLiteral("0987-01-02")); }

    // The grid is six weeks of seven days, 42 cells. May 2006 begins on a Monday, so the first
    // cell is the 1st itself and the cells run on to 11 June, which is why a June day can be
    // looked up.
    void gridStartsOnMondayAndKnowsTheRange()
    {
        DatePickerModel picker;
        picker.open("2006-05-10", "1944-01-01", "2006-05-17");
        const QVariantList days = picker.days();
        QCOMPARE(days.size(), 42);
        const QVariantMap first = days.first().toMap();
        QCOMPARE(first.value("iso").toString(), QStringLiteral("2006-05-01")); // a Monday
        auto cell = [&](const QString& date) {
            for (const QVariant& day : days)
                if (day.toMap().value("iso").toString() == date)
                    return day.toMap();
            return QVariantMap();
        };
        QVERIFY(cell("2006-05-10").value("current").toBool());
        QVERIFY(cell("2006-05-17").value("enabled").toBool());
        QVERIFY(!cell("2006-05-18").value("enabled").toBool());
        QVERIFY(!cell("2006-06-01").value("inMonth").toBool());
        // The range ends on 17 May 2006, so June holds no allowed day and paging forward is off.
        QVERIFY(!picker.canShowNext());
        QVERIFY(picker.canShowPrevious());
        // Both end years count, newest first: 2006 - 1944 + 1 = 63.
        QCOMPARE(picker.years().size(), 63);
        QCOMPARE(picker.years().first().toMap().value("year").toInt(), 2006);
    }

    void keyboardMovesStayInsideTheRange()
    {
        DatePickerModel picker;
        picker.open("1990-03-31", "1944-01-01", "2006-05-17");
        // February 1990 has no 31st, so the day is cut to the 28th. The next move counts from that
        // 28th, not from the original 31st: 7 days on is 7 March, and the visible month follows.
        picker.moveMonths(-1);
        QCOMPARE(picker.current(), QStringLiteral("1990-02-28"));
        picker.moveDays(7);
        QCOMPARE(picker.current(), QStringLiteral("1990-03-07"));
        QCOMPARE(picker.visibleMonth(), 3);
        picker.moveToMonthEnd();
        QCOMPARE(picker.current(), QStringLiteral("1990-03-31"));
        picker.moveToMonthStart();
        QCOMPARE(picker.current(), QStringLiteral("1990-03-01"));
        // 720 months back from March 1990 would be March 1930, so the move stops at the earliest
        // day rather than being refused.
        picker.moveMonths(-12 * 60);
        QCOMPARE(picker.current(), QStringLiteral("1944-01-01"));
        picker.moveDays(-1);
        QCOMPARE(picker.current(), QStringLiteral("1944-01-01"));
        picker.showYear(2006);
        QCOMPARE(picker.current(), QStringLiteral("2006-01-01"));
        picker.setCurrent("2006-05-17");
        picker.moveDays(1);
        QCOMPARE(picker.current(), QStringLiteral("2006-05-17"));
    }

    // A jump to a year without 29 February shortens the day to the 28th, unlike the age limit
    // above, which rolls over to 1 March.
    void yearJumpKeepsTheDayWhereItExists()
    {
        DatePickerModel picker;
        picker.open("1988-02-29", "1944-01-01", "2006-05-17");
        picker.showYear(1990);
        QCOMPARE(picker.current(), QStringLiteral("1990-02-28"));
    }

    // With no language set the titles are French, and a change of language reaches a picker that
    // is already open.
    void titlesFollowTheLanguage()
    {
        DatePickerModel picker;
        picker.open("1990-03-05", "1944-01-01", "2006-05-17");
        QCOMPARE(picker.monthTitle(), QStringLiteral("Mars 1990"));
        picker.setLang("en");
        QCOMPARE(picker.monthTitle(), QStringLiteral("March 1990"));
        QCOMPARE(picker.weekdayNames().size(), 7);
    }
};

// A core application is enough, since no window is shown. The .moc include below is needed because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(BirthDateFieldTest)
#include "birth_date_field_test.moc"
