pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// The ring drawn around the control that has the keyboard focus: the focus colour, which stands
// out at 3:1 or more against every surface of both palettes. Place it inside the control's
// background and bind `shown` to the control's `visualFocus`.
Rectangle {
    property bool shown: false
    property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    radius: 12
    color: "transparent"
    border.width: AppTheme.focusRingWidth
    border.color: AppTheme.focusRing
    visible: shown
}
