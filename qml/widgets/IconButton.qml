import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// A round 48 × 48 button showing one icon, with an optional tooltip.
AbstractButton {
    id: button

    property string iconName
    property real iconSize: 24
    property color iconColor: AppTheme.text
    property string tooltip

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text !== "" ? text : tooltip

    ToolTip.visible: tooltip !== "" && (hovered || visualFocus)
    ToolTip.text: tooltip
    ToolTip.delay: 600

    background: Rectangle {
        radius: width / 2
        color: AppTheme.text
        opacity: button.pressed ? 0.12 : button.hovered || button.visualFocus ? 0.06 : 0
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.iconColor
            opacity: button.enabled ? 1 : 0.4
        }
    }
}
