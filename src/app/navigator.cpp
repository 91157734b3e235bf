/*
 * Turns page requests into signals for the owner of the page stack, and looks up page addresses
 * and titles in the page table. It keeps no stack of its own.
 */
#include "app/navigator.h"

#include "logging/log_categories.h"

#include <QtDebug>

namespace quillora {

void Navigator::navigate(const PageRequest& request)
{
    switch (request.how()) {
    case PageRequest::Push:
        emit pushRequested(pageUrl(request.page()), request.properties());
        return;
    case PageRequest::Replace:
        emit replaceRequested(pageUrl(request.page()), request.properties());
        return;
    case PageRequest::Back:
        emit popRequested();
        return;
    case PageRequest::BackToRoot:
        emit popToRootRequested();
        return;
    }
}

QUrl Navigator::pageUrl(int page)
{
    // Release builds compile the assertion out and go on to the lookup below, so the log line is
    // what remains.
    if (!pageEntry(page)) {
        qCCritical(lcUi, "Navigator: no page %d in the page table", page);
        Q_ASSERT_X(false, "Navigator::pageUrl", "a page outside the page table");
    }
    return quillora::pageUrl(page);
}

QString Navigator::titleKey(int page)
{
    // A page outside the table gets the application's title.
    const PageEntry* entry = pageEntry(page);
    return QString::fromLatin1(entry ? entry->titleKey : "app.title");
}

} // namespace quillora
