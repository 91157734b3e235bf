pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// A round 48 × 48 button showing one icon, with an optional tooltip, which is also its name for
// screen readers unless `accessibleName` says otherwise. A toggle (`toggle`) reports `on` as its
// pressed state.
AbstractButton {
    id: button

    property string iconName
    property real iconSize: 24
    property color iconColor: AppTheme.text
    property string tooltip
    property string accessibleName: text !== "" ? text : tooltip
    property bool toggle: false
    property bool on: false
    readonly property bool accessibleCheckable: toggle
    readonly property bool accessibleChecked: toggle && on
    // Screen readers say "checked" and "not checked" for a check box, and nothing for a push
    // button's state: a toggle is heard as a check box, its state said when it changes.
    readonly property int accessibleRole: toggle ? Accessible.CheckBox : Accessible.Button

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: accessibleRole
    Accessible.name: accessibleName
    Accessible.checkable: toggle
    Accessible.checked: toggle && on
    Accessible.pressed: toggle && on
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Accessible.onToggleAction: if (button.enabled) button.clicked()
    Keys.onReturnPressed: if (button.enabled) button.clicked()
    Keys.onEnterPressed: if (button.enabled) button.clicked()

    ToolTip.visible: tooltip !== "" && (hovered || visualFocus)
    ToolTip.text: tooltip
    ToolTip.delay: hovered ? 600 : 1500
    // The keyboard focus shows the tip later than the pointer does (a page that opens with the focus
    // on a button does not cover its title at once), and the tip goes away by itself rather than
    // stay over the page as it scrolls.
    ToolTip.timeout: 5000

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? AppTheme.pressedFill : button.hovered ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: button.visualFocus
            gap: 0
            radius: width / 2
        }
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
