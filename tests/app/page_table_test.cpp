/*
 * Checks that the page table matches the Page::Id enumeration position by position, and that
 * lookups outside it find nothing.
 */
#include "app/navigator.h"
#include "app/page_table.h"

#include <QFile>
#include <QMetaEnum>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(PageTable, EveryPageIsListedInOrderWithItsQmlFile)
{
    const QMetaEnum ids = QMetaEnum::fromType<Page::Id>();
    ASSERT_EQ(static_cast<int>(pageTable().size()), ids.keyCount());
    for (int i = 0; i < ids.keyCount(); ++i) {
        const PageEntry& entry = pageTable()[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.id, ids.value(i)) << ids.key(i);
        // Unknown has a table entry but no page to look for.
        if (entry.id == Page::Unknown)
            continue;
        const QUrl url = Navigator::pageUrl(entry.id);
        ASSERT_FALSE(url.isEmpty()) << ids.key(i);
        // QFile reaches compiled-in resources through a leading colon.
        EXPECT_TRUE(QFile::exists(QLatin1Char(':') + url.path())) << ids.key(i);
    }
}

TEST(PageTable, AnIdOutsideTheTableResolvesToNoPage)
{
    EXPECT_EQ(pageEntry(Page::Unknown), nullptr);
    EXPECT_EQ(pageEntry(-3), nullptr);
    // The size is the first index past the end.
    EXPECT_EQ(pageEntry(static_cast<int>(pageTable().size())), nullptr);
    EXPECT_TRUE(pageUrl(999).isEmpty());
}

} // namespace
} // namespace quillora
