#pragma once

#include <QObject>
#include <QString>

namespace quillora {

// The rows of the dashboard as its page lists them.

// One of the four statistics.
struct StatTileRow {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString iconName MEMBER iconName)
    // "primary", "secondary", "accent" or "success": the theme colour of the tile.
    Q_PROPERTY(QString tone MEMBER tone)

public:
    QString label;
    QString value;
    QString iconName;
    QString tone;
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
    // "done", "new" or "progress": the colour of the status line.
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(QString statusText MEMBER statusText)

public:
    QString courseId;
    QString title;
    QString imageUrl;
    QString state;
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
