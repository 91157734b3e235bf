#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <span>

namespace quillora {

// Every page the navigation stack and the home shell's tabs can show. QML names them as
// `Page.Register`, so that a misspelt page is an error where it is written.
class Page : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Page only names pages: Page.Register, Page.Legal…")

public:
    enum Id {
        Unknown = 0,
        Welcome,
        Register,
        Restore,
        ProfilePicker,
        Profile,
        GlobalPlacement,
        Legal,
        Dashboard,
        CourseList,
        CourseDetail,
        ModulePlacement,
        Lesson,
        Quiz,
        Resources,
        Account,
    };
    Q_ENUM(Id)
};

struct PageEntry {
    Page::Id id;
    // The page's QML file under the module's screens/ folder, family folder first ("quiz/QuizScreen").
    const char* file;
    // The page's name in the string table, for the window title.
    const char* titleKey;
};

// The table itself, in the order of Page::Id.
std::span<const PageEntry> pageTable();
const PageEntry* pageEntry(int id);

// The QML file of a page, or an empty URL for an unknown id.
QUrl pageUrl(int id);

} // namespace quillora
