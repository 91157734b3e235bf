#pragma once

#include <QObject>
#include <QString>

namespace quillora {

// One line of a module's contents panel: a section's label, or one of its items.
struct CourseTocRow {
    Q_GADGET
    Q_PROPERTY(bool isSection MEMBER isSection)
    // Position of the item in the module's item sequence (-1 for a section label).
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool isQuiz MEMBER isQuiz)
    Q_PROPERTY(bool locked MEMBER locked)
    Q_PROPERTY(bool current MEMBER current)
    Q_PROPERTY(bool done MEMBER done)
    // What screen readers hear: the title, and that it is locked.
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)

public:
    bool isSection = false;
    int position = -1;
    QString title;
    bool isQuiz = false;
    bool locked = false;
    bool current = false;
    bool done = false;
    QString accessibleName;
};

} // namespace quillora
