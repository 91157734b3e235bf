pragma ComponentBehavior: Bound
import QtQml
import QtQuick
import Quillora.App

// Scrolls `flickable` so that the item taking the keyboard focus inside it is fully on screen,
// with a margin: moving with Tab through a long form never leaves the focus out of sight.
Item {
    id: reveal

    required property Flickable flickable
    property real margin: 24
    // Bound from the start, so that the watch on presses is in place before the first one.
    readonly property bool pointerDown: PointerPress.down

    function isInside(item) {
        for (let p = item; p; p = p.parent) {
            if (p === reveal.flickable.contentItem)
                return true
        }
        return false
    }
    function show(item) {
        const f = reveal.flickable
        if (!item || !f.visible || !isInside(item))
            return
        // An item clicked is already in sight; moving it under the pointer would lose the click.
        if (reveal.pointerDown)
            return
        const top = item.mapToItem(f.contentItem, 0, 0).y
        const bottom = top + item.height
        if (top - margin < f.contentY)
            f.contentY = Math.max(0, top - margin)
        else if (bottom + margin > f.contentY + f.height)
            f.contentY = Math.min(Math.max(0, f.contentHeight - f.height), bottom + margin - f.height)
    }

    Connections {
        target: reveal.Window.window
        function onActiveFocusItemChanged() { reveal.show(reveal.Window.activeFocusItem) }
    }
}
