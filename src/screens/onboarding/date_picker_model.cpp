/*
 * Keeps a chosen day within two limits and derives the month grid and year list from it. Every
 * move goes through moveTo, which clamps the date, updates the chosen day and visible month
 * together, then emits the signals. The constructor ties those signals to the row refreshes. reset
 * must set the limits before it moves.
 */
#include "screens/onboarding/date_picker_model.h"

#include "screens/onboarding/birth_date.h"

#include <QLocale>

#include <algorithm>

namespace quillora {

namespace {

QDate firstOfMonth(QDate date)
{
    // The visible month is held in this form, so months can be compared as plain dates.
    return QDate(date.year(), date.month(), 1);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

DatePickerModel::DatePickerModel(QObject* parent)
    : ScreenModel(parent), m_dayRows(RowListModel::of<DayCell>(this)), m_yearRows(RowListModel::of<YearCell>(this))
{
    // Connected before outside listeners can be, so the rows are already new when those run.
    connect(this, &DatePickerModel::daysChanged, this, &DatePickerModel::refreshDays);
    connect(this, &DatePickerModel::yearsChanged, this, &DatePickerModel::refreshYears);
    refreshDays();
    refreshYears();
    // Year rows hold only numbers and need no refresh for a new language.
    connect(this, &ScreenModel::langChanged, this, [this] {
        emit visibleMonthChanged();
        emit currentChanged();
        emit daysChanged();
    });
}

QLocale DatePickerModel::locale() const
{
    return lang() == QLatin1String("en") ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                         : QLocale(QLocale::French, QLocale::France);
}

QString DatePickerModel::current() const
{
    return birthDateIso(m_current);
}

QString DatePickerModel::currentLabel() const
{
    return locale().toString(m_current, QLocale::LongFormat);
}

QString DatePickerModel::monthTitle() const
{
    return capitalised(locale().standaloneMonthName(m_visible.month())) + QLatin1Char(' ') +
           QString::number(m_visible.year());
}

QStringList DatePickerModel::weekdayNames() const
{
    QStringList names;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names.append(capitalised(locale().standaloneDayName(day, QLocale::ShortFormat)));
    return names;
}

void DatePickerModel::refreshDays()
{
    // Until a first date is set there is no month to lay out.
    if (!m_visible.isValid())
        return;
    const QDate first = m_visible;
    // Monday is day 1: a month that starts on a Wednesday (3) goes back two days.
    const QDate gridStart = first.addDays(1 - first.dayOfWeek());
    const QLocale loc = locale();
    std::vector<DayCell> cells;
    // Six full weeks fit any month: 31 days starting on a Sunday take 6 + 31 = 37 cells.
    for (int i = 0; i < 42; ++i) {
        const QDate day = gridStart.addDays(i);
        cells.push_back({birthDateIso(day), day.day(), day.month() == first.month(),
                         day >= m_earliest && day <= m_latest, day == m_current,
                         loc.toString(day, QLocale::LongFormat)});
    }
    // Cells have no key: the grid changes in place, so that the focused cell stays the same item.
    m_dayRows->setRows(cells);
}

void DatePickerModel::refreshYears()
{
    std::vector<YearCell> list;
    if (m_earliest.isValid() && m_latest.isValid())
        for (int year = m_latest.year(); year >= m_earliest.year(); --year)
            list.push_back({year, year == m_visible.year()});
    m_yearRows->setRows(list);
}

bool DatePickerModel::canShowPrevious() const
{
    return m_visible > firstOfMonth(m_earliest);
}

bool DatePickerModel::canShowNext() const
{
    return m_visible < firstOfMonth(m_latest);
}

void DatePickerModel::reset(QDate start, QDate earliest, QDate latest)
{
    // Unusable limits leave the whole state as it was.
    if (!earliest.isValid() || !latest.isValid() || latest < earliest)
        return;
    const bool yearsMove = earliest != m_earliest || latest != m_latest;
    m_earliest = earliest;
    m_latest = latest;
    if (yearsMove)
        emit yearsChanged();
    m_current = QDate(); // so that reopening on the same day still refreshes the grid
    moveTo(start.isValid() ? start : latest);
}

void DatePickerModel::open(const QString& start, const QString& earliest, const QString& latest)
{
    reset(parseBirthDate(start), parseBirthDate(earliest), parseBirthDate(latest));
}

void DatePickerModel::moveTo(QDate date)
{
    // Clamping comes before the comparison, so a step past a limit already reached emits nothing.
    date = std::clamp(date, m_earliest, m_latest);
    if (date == m_current)
        return;
    const QDate first = firstOfMonth(date);
    const bool monthChanged = first != m_visible;
    const bool yearChanged = first.year() != m_visible.year();
    // Both values change before the first signal, because refreshDays reads them together.
    m_current = date;
    m_visible = first;
    emit currentChanged();
    emit daysChanged();
    if (monthChanged)
        emit visibleMonthChanged();
    if (yearChanged)
        emit yearsChanged();
}

void DatePickerModel::moveDays(int days)
{
    moveTo(m_current.addDays(days));
}

void DatePickerModel::moveMonths(int months)
{
    // A shorter month cuts the day: 31 March plus one month is 30 April.
    moveTo(m_current.addMonths(months));
}

void DatePickerModel::moveToMonthStart()
{
    moveTo(m_visible);
}

void DatePickerModel::moveToMonthEnd()
{
    moveTo(m_visible.addMonths(1).addDays(-1));
}

void DatePickerModel::setCurrent(const QString& iso)
{
    const QDate date = parseBirthDate(iso);
    if (date.isValid())
        moveTo(date);
}

void DatePickerModel::showYear(int year)
{
    // Going from 29 February 2004 to 2005 takes the 28th; day 29 would make an invalid date.
    // moveTo then applies the limits, so the month may change in the first or last year.
    const int day = std::min(m_current.day(), QDate(year, m_current.month(), 1).daysInMonth());
    moveTo(QDate(year, m_current.month(), day));
}

} // namespace quillora
