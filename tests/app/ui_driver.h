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
        const QPointF inView = item->mapToItem(up, QPointF(0, item->height() / 2));
        if (inView.y() < 0 || inView.y() > up->height()) {
            const qreal contentY = up->property("contentY").toReal() + inView.y() - up->height() / 2;
            up->setProperty("contentY", std::max<qreal>(0, contentY));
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
