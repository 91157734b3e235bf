#pragma once

// The resources page driven through the real interface, as a learner reaches and uses it; small
// steps that flow tests chain (after a quiz, from a course page…). Keyboard first: a click aimed
// right after a page transition can miss a control that is still moving.

#include "app/app_test_support.h"
#include "app/ui_driver.h"
#include "screens/course/course_resources_view_model.h"
#include "support/state_wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace quillora::testing::resources_steps {

// The visible object of that name, once it shows; null if it never does.
inline QQuickItem* shownItem(QQuickWindow* window, const QString& name)
{
    QQuickItem* found = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (found = qobject_cast<QQuickItem*>(findNamedObject(window->contentItem(), name, true))); },
        kStateWaitMs);
    return found;
}

// Gives the control the keyboard focus and presses it with `key` (Enter or Space).
inline void pressFromKeyboard(QQuickWindow* window, QQuickItem* control, Qt::Key key = Qt::Key_Return)
{
    ASSERT_NE(control, nullptr);
    settle(window);
    control->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasActiveFocus());
    QTest::keyClick(window, key);
}

// The first visible item of that QML type under `from` (a shared component without a name).
inline QQuickItem* firstVisibleOfType(QQuickItem* from, const char* typeName)
{
    if (!from || !from->isVisible())
        return nullptr;
    if (QString::fromLatin1(from->metaObject()->className()).startsWith(QLatin1String(typeName)))
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = firstVisibleOfType(child, typeName))
            return found;
    return nullptr;
}

// On a module's page that shows its resources link: follows it, and returns the resources page's
// view model once its list has loaded (null when it never does).
inline CourseResourcesViewModel* openResourcesFromCoursePage(QQuickWindow* window)
{
    QQuickItem* link = nullptr;
    (void)QTest::qWaitFor([&] { return (link = firstVisibleOfType(window->contentItem(), "CourseResourcesLink")); },
                          kStateWaitMs);
    if (!link)
        return nullptr;
    pressFromKeyboard(window, link);
    auto* model = qobject_cast<CourseResourcesViewModel*>(
        findNamedObject(window->contentItem(), QStringLiteral("courseResources"), true));
    (void)QTest::qWaitFor(
        [&] {
            model = qobject_cast<CourseResourcesViewModel*>(
                findNamedObject(window->contentItem(), QStringLiteral("courseResources"), true));
            return model && !model->loading();
        },
        kStateWaitMs);
    return model && !model->loading() ? model : nullptr;
}

// Presses the tile's download button with Space.
inline void downloadFromKeyboard(QQuickWindow* window, const QString& resourceId)
{
    pressFromKeyboard(window, shownItem(window, QStringLiteral("downloadButton:") + resourceId), Qt::Key_Space);
}

// The tile's "available offline" badge once it shows (the download has ended well); null if it
// never does.
inline QQuickItem* waitAvailableOffline(QQuickWindow* window, const QString& resourceId)
{
    QQuickItem* badge = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            badge = qobject_cast<QQuickItem*>(
                findNamedObject(window->contentItem(), QStringLiteral("availableBadge:") + resourceId, true));
            // Found among its row's children whether it shows or not: it must show.
            return badge && badge->isVisible();
        },
        kStateWaitMs);
    return badge && badge->isVisible() ? badge : nullptr;
}

} // namespace quillora::testing::resources_steps
