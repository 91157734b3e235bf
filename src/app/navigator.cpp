#include "app/navigator.h"

#include "logging/log_categories.h"

#include <QtDebug>

namespace quillora {

void Navigator::push(int page, const QVariantMap& properties)
{
    emit pushRequested(pageUrl(page), properties);
}

void Navigator::replace(int page, const QVariantMap& properties)
{
    emit replaceRequested(pageUrl(page), properties);
}

QUrl Navigator::pageUrl(int page)
{
    if (!pageEntry(page)) {
        qCCritical(lcUi, "Navigator: no page %d in the page table", page);
        Q_ASSERT_X(false, "Navigator::pageUrl", "a page outside the page table");
    }
    return quillora::pageUrl(page);
}

QString Navigator::titleKey(int page)
{
    const PageEntry* entry = pageEntry(page);
    return QString::fromLatin1(entry ? entry->titleKey : "app.title");
}

} // namespace quillora
