pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// A rounded surface with a border and the soft shadow; tappable when `tappable` is set.
Item {
    id: card

    property real inset: 16
    property bool tappable: false
    default property alias content: body.data

    signal tapped()

    implicitWidth: body.childrenRect.width + 2 * inset
    implicitHeight: body.childrenRect.height + 2 * inset

    ClayShadow {
        anchors.fill: parent
        radius: 14
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.text
        opacity: tapArea.pressed ? 0.08 : tapArea.containsMouse ? 0.03 : 0
        visible: card.tappable
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    MouseArea {
        id: tapArea
        anchors.fill: parent
        enabled: card.tappable
        hoverEnabled: card.tappable
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.tapped()
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.inset
    }
}
