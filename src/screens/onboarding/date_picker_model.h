#pragma once

#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QDate>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The state of the date picker dialog: the day under the cursor, its month as a grid of six weeks
// (Monday first) and the allowed range. Dates travel to and from QML as
// "YYYY-MM-DD" texts so that no time zone ever shifts a day.
// One day of the month grid.
struct DayCell {
    Q_GADGET
    Q_PROPERTY(QString dayIso MEMBER iso)
    Q_PROPERTY(int dayNumber MEMBER day)
    Q_PROPERTY(bool inMonth MEMBER inMonth)
    Q_PROPERTY(bool selectable MEMBER selectable)
    Q_PROPERTY(bool isCurrent MEMBER current)
    Q_PROPERTY(QString dayLabel MEMBER label)

public:
    QString iso;
    int day = 0;
    bool inMonth = false;
    bool selectable = false;
    bool current = false;
    QString label; // the full date, as a screen reader says it
};

// One year of the year list.
struct YearCell {
    Q_GADGET
    Q_CLASSINFO("RowKey", "yearValue")
    Q_PROPERTY(int yearValue MEMBER year)
    Q_PROPERTY(bool isCurrent MEMBER current)

public:
    int year = 0;
    bool current = false;
};

class DatePickerModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY currentChanged)
    Q_PROPERTY(int visibleMonth READ visibleMonth NOTIFY visibleMonthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY visibleMonthChanged)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY langChanged)
    // 42 cells, six weeks, updated in place as the cursor moves.
    Q_PROPERTY(quillora::RowListModel* days READ days CONSTANT)
    // Every year of the range, latest first.
    Q_PROPERTY(quillora::RowListModel* years READ years CONSTANT)
    Q_PROPERTY(int visibleYearIndex READ visibleYearIndex NOTIFY yearsChanged)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY visibleMonthChanged)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY visibleMonthChanged)

public:
    explicit DatePickerModel(QObject* parent = nullptr);

    QString current() const;
    QString currentLabel() const;
    int visibleMonth() const { return m_visible.month(); }
    QString monthTitle() const;
    QStringList weekdayNames() const;
    RowListModel* days() const { return m_dayRows; }
    RowListModel* years() const { return m_yearRows; }
    int visibleYearIndex() const { return m_latest.year() - m_visible.year(); }
    bool canShowPrevious() const;
    bool canShowNext() const;

    void reset(QDate start, QDate earliest, QDate latest);

    // Opens on `start` (kept inside the range) with the range given as "YYYY-MM-DD" texts.
    Q_INVOKABLE void open(const QString& start, const QString& earliest, const QString& latest);
    // Moves of the cursor (buttons and keys); the month on show is always the cursor's.
    Q_INVOKABLE void moveDays(int days);
    Q_INVOKABLE void moveMonths(int months);
    Q_INVOKABLE void moveToMonthStart();
    Q_INVOKABLE void moveToMonthEnd();
    Q_INVOKABLE void setCurrent(const QString& iso);
    // Jumps to a year, keeping the month and day as far as the range allows.
    Q_INVOKABLE void showYear(int year);

signals:
    void currentChanged();
    void visibleMonthChanged();
    void daysChanged();
    void yearsChanged();

private:
    void refreshDays();
    void refreshYears();
    void moveTo(QDate date);
    QLocale locale() const;

    QDate m_earliest{1900, 1, 1};
    QDate m_latest{2100, 12, 31};
    QDate m_current{2000, 1, 1};
    QDate m_visible{2000, 1, 1};
    RowListModel* m_dayRows;
    RowListModel* m_yearRows;
};

} // namespace quillora
