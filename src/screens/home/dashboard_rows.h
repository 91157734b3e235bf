#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// What the dashboard's delegates draw differently, as QML names it (`DashboardRows.Done`).
namespace DashboardRows {
Q_NAMESPACE
QML_ELEMENT
// The colour of a course's status line.
enum class CourseState { New, InProgress, Done };
Q_ENUM_NS(CourseState)
// The theme colour of a statistics tile.
enum class Tone { Primary, Secondary, Accent, Success };
Q_ENUM_NS(Tone)
} // namespace DashboardRows

// The rows of the dashboard as its page lists them.

// One of the four statistics.
struct StatTileRow {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(quillora::DashboardRows::Tone tone MEMBER tone)

public:
    QString label;
    QString value;
    QString iconName;
    DashboardRows::Tone tone = DashboardRows::Tone::Primary;
};

struct BadgeRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "badgeId")
    Q_PROPERTY(QString badgeId MEMBER badgeId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(bool earned MEMBER earned)
    // The name with whether it is earned, which screen readers cannot tell from the padlock.
    Q_PROPERTY(QString spokenName MEMBER spokenName)

public:
    QString badgeId;
    QString name;
    QString iconName;
    bool earned = false;
    QString spokenName;
};

// One module of "Your courses".
struct DashboardCourseRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "courseId")
    Q_PROPERTY(QString courseId MEMBER courseId)
    Q_PROPERTY(QString title MEMBER title)
    // The module's picture, as the catalogue shows it; empty for the placeholder.
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(quillora::DashboardRows::CourseState state MEMBER state)
    Q_PROPERTY(QString statusText MEMBER statusText)

public:
    QString courseId;
    QString title;
    QString imageUrl;
    DashboardRows::CourseState state = DashboardRows::CourseState::New;
    QString statusText;
};

// One bar of the study-time chart.
struct StudyDayRow {
    Q_GADGET
    Q_PROPERTY(QString dayLabel MEMBER dayLabel)
    // Bar height as a share of the busiest day, 0 to 1.
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(bool today MEMBER today)
    // "Friday 17 May: 25 min", for screen readers and tooltips.
    Q_PROPERTY(QString description MEMBER description)

public:
    QString dayLabel;
    double fraction = 0;
    bool today = false;
    QString description;
};

} // namespace quillora
