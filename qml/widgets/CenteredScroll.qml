pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A vertically scrolling page body that centres one column of at most `maxWidth`, with 24 of
// space around it; short content sits in the middle of the page. The control that takes the
// keyboard focus is scrolled into view.
Flickable {
    id: scroll

    property real maxWidth: 520
    // Short content sits in the middle of the page unless it should stay at the top.
    property bool centreVertically: true
    readonly property real columnWidth: Math.min(maxWidth, width - 48)
    default property alias content: column.data

    clip: true
    contentWidth: width
    contentHeight: Math.max(height, column.height + 48)
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: AppScrollBar {}

    Item {
        id: column
        x: (scroll.width - width) / 2
        y: scroll.centreVertically ? Math.max(24, (scroll.height - height) / 2) : 24
        width: scroll.columnWidth
        height: childrenRect.height
    }
    RevealFocus {
        flickable: scroll
    }
}
