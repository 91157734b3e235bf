pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// An icon on a rounded square of its own colour, lightly tinted.
Rectangle {
    id: round

    property string iconName
    property color tone: AppTheme.primary
    property color tint: AppTheme.primaryTint
    property real size: 40

    implicitWidth: size
    implicitHeight: size
    radius: 0.32 * size
    color: tint
    Accessible.ignored: true

    Icon {
        anchors.centerIn: parent
        name: round.iconName
        size: 0.5 * round.size
        color: round.tone
    }
}
