pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// A flat text button in the primary colour, for secondary actions inside a page.
AbstractButton {
    id: link

    implicitWidth: label.implicitWidth + 24
    implicitHeight: Math.max(40, label.implicitHeight + 8)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (link.enabled) link.clicked()
    Keys.onReturnPressed: if (link.enabled) link.clicked()
    Keys.onEnterPressed: if (link.enabled) link.clicked()

    background: Rectangle {
        radius: 10
        color: link.pressed ? AppTheme.pressedFill : link.hovered ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: link.visualFocus
            gap: 0
            radius: 10
        }
    }
    contentItem: Text {
        id: label
        text: link.text
        color: AppTheme.primary
        font: AppTheme.fonts[AppTheme.TitleSmall]
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
