import QtQuick
import QtQuick.Controls.Basic
import Quillora.App

// A flat text button in the primary colour, for secondary actions inside a page.
AbstractButton {
    id: link

    implicitWidth: label.implicitWidth + 24
    implicitHeight: Math.max(40, label.implicitHeight + 8)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 10
        color: AppTheme.primary
        opacity: link.pressed ? 0.14 : link.hovered || link.visualFocus ? 0.07 : 0
    }
    contentItem: Text {
        id: label
        text: link.text
        color: AppTheme.primary
        font.family: AppTheme.sansFamily
        font.pixelSize: Math.round(14 * AppTheme.textScale)
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
