pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// The soft shadow under cards and filled buttons: one pixel down, barely blurred. Drawn as two
// offset shapes rather than an effect layer, which would cost an offscreen pass per card.
Item {
    property real radius: 14

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: parent.radius
        color: AppTheme.shadow
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        anchors.topMargin: 0
        anchors.bottomMargin: -2
        radius: parent.radius + 1
        color: AppTheme.shadow
        opacity: 0.5
    }
}
