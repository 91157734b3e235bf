#pragma once

#include <QObject>
#include <QString>

namespace quillora {

// The rows of the course list and the course page as their pages show them.

// One module card of the course list.
struct CourseCardRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "courseId")
    Q_PROPERTY(QString courseId MEMBER courseId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    // "About 45 min"; empty when the module gives no duration.
    Q_PROPERTY(QString durationText MEMBER durationText)
    Q_PROPERTY(bool enrolled MEMBER enrolled)
    // Lessons and quizzes together, as a bare number.
    Q_PROPERTY(QString itemCountText MEMBER itemCountText)
    Q_PROPERTY(int percent MEMBER percent)
    // "45% complete", the stored figure even above 100.
    Q_PROPERTY(QString percentText MEMBER percentText)

public:
    QString courseId;
    QString title;
    QString description;
    QString imageUrl;
    QString durationText;
    bool enrolled = false;
    QString itemCountText;
    int percent = 0;
    QString percentText;
};

// One line of a module's contents: a section header or an item.
struct ContentsRow {
    Q_GADGET
    Q_PROPERTY(bool header MEMBER header)
    // The section label for a header, the item's title otherwise.
    Q_PROPERTY(QString title MEMBER title)
    // Position of the item in the module's item sequence; -1 for a header.
    Q_PROPERTY(int itemIndex MEMBER itemIndex)
    Q_PROPERTY(bool isQuiz MEMBER isQuiz)
    Q_PROPERTY(QString kindText MEMBER kindText)
    Q_PROPERTY(bool locked MEMBER locked)
    Q_PROPERTY(QString lockedHint MEMBER lockedHint)
    // StatusPill's Todo, Done, Passed.
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)

public:
    enum Status { Todo = 0, Done = 1, Passed = 2 };

    bool header = false;
    QString title;
    int itemIndex = -1;
    bool isQuiz = false;
    QString kindText;
    bool locked = false;
    QString lockedHint;
    int status = Todo;
    QString statusText;
    QString accessibleName;
};

// One rule of the enrolment and withdrawal dialogs.
struct RuleRow {
    Q_GADGET
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString iconName;
    QString text;
};

} // namespace quillora
