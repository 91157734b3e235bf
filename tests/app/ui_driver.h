#pragma once

// Driving the real interface in tests as a user would: wait until nothing moves, then click an
// item where it shows.

#include "support/state_wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillora::testing {

// Waits until nothing moves: no page transition, every sheet and dialog fully open or fully
// closed, no list still scrolling.
inline void settle(QQuickWindow* window)
{
    const auto still = [&] {
        for (QObject* object : window->findChildren<QObject*>()) {
            if (object->inherits("QQuickStackView") && object->property("busy").toBool())
                return false;
            if (object->inherits("QQuickPopup") &&
                object->property("visible").toBool() != object->property("opened").toBool())
                return false;
            if (object->inherits("QQuickFlickable") && object->property("moving").toBool())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(still, kStateWaitMs)) << "the interface did not settle";
}

// Scrolls the item into its flickable's view, waits for the page to settle, then clicks it as a
// pointer would.
inline void clickItem(QQuickWindow* window, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        // Centred unless wholly in sight: a click on an item's last visible pixel may round onto
        // whatever lies below the list.
        const QPointF top = item->mapToItem(up, QPointF(0, 0));
        if (top.y() < 0 || top.y() + item->height() > up->height()) {
            // Within the content's extent: past its end the flickable would glide back, and a
            // press during that glide only stops it.
            const qreal first = up->property("originY").toReal();
            const qreal last = first + std::max<qreal>(0, up->property("contentHeight").toReal() - up->height());
            const qreal wanted = up->property("contentY").toReal() + top.y() + item->height() / 2 - up->height() / 2;
            up->setProperty("contentY", std::clamp(wanted, first, last));
        }
        break;
    }
    settle(window);
    // The item must show, take input and stay where it is between two frames (a step that swaps
    // content lays it out again).
    QPointF centre(-1, -1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QPointF now = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            const bool steady = now == centre;
            centre = now;
            return steady && item->isVisible() && item->isEnabled();
        },
        kStateWaitMs))
        << item->objectName().toStdString() << " never became clickable";
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace quillora::testing
