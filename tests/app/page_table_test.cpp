#include "app/navigator.h"
#include "app/page_table.h"

#include <QFile>
#include <QMetaEnum>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(PageTable, EveryPageIsListedInOrderAndEveryWrittenPageHasItsQmlFile)
{
    const QMetaEnum ids = QMetaEnum::fromType<Page::Id>();
    ASSERT_EQ(static_cast<int>(pageTable().size()), ids.keyCount());
    for (int i = 0; i < ids.keyCount(); ++i) {
        const PageEntry& entry = pageTable()[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.id, ids.value(i)) << ids.key(i);
        const QUrl url = pageUrl(entry.id);
        if (!url.isEmpty()) {
            EXPECT_TRUE(QFile::exists(QLatin1Char(':') + url.path())) << ids.key(i);
        }
    }
    // The screens written so far; the others show the stand-in on purpose.
    for (Page::Id written : {Page::Welcome, Page::Register, Page::Restore, Page::ProfilePicker, Page::Profile,
                             Page::GlobalPlacement, Page::Legal, Page::CourseList, Page::CourseDetail,
                             Page::ModulePlacement, Page::Lesson, Page::Quiz, Page::Dashboard, Page::Account,
                             Page::Resources})
        EXPECT_FALSE(Navigator::isPending(written)) << written;
    EXPECT_TRUE(Navigator::isPending(Page::QuizResults));
}

TEST(PageTable, AnIdOutsideTheTableResolvesToNoPage)
{
    EXPECT_EQ(pageEntry(Page::Unknown), nullptr);
    EXPECT_EQ(pageEntry(-3), nullptr);
    EXPECT_EQ(pageEntry(static_cast<int>(pageTable().size())), nullptr);
    EXPECT_TRUE(pageUrl(999).isEmpty());
}

} // namespace
} // namespace quillora
