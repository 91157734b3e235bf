pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// A row of the account screen: icon, title, optional subtitle and a chevron; red for a danger row.
AbstractButton {
    id: row

    property string iconName
    property string title
    property string subtitle
    property bool danger: false

    implicitHeight: Math.max(48, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 4
    rightPadding: 4
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.onPressAction: if (row.enabled) row.clicked()
    Keys.onReturnPressed: if (row.enabled) row.clicked()
    Keys.onEnterPressed: if (row.enabled) row.clicked()

    background: Rectangle {
        radius: 10
        color: row.pressed ? AppTheme.pressedFill : row.hovered && row.enabled ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: row.visualFocus
            gap: 0
            radius: 10
        }
    }
    // Anchors rather than nested layouts: the texts wrap to the width the row is given, and their
    // height follows, without a layout asking the wrapped text for a width again (which never
    // settled when the text size changed).
    contentItem: Item {
        implicitHeight: Math.max(leading.height, texts.implicitHeight)
        opacity: row.enabled ? 1 : 0.55
        Icon {
            id: leading
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: row.iconName
            size: 20
            color: row.danger ? AppTheme.danger : AppTheme.secondary
        }
        Column {
            id: texts
            anchors.left: leading.right
            anchors.leftMargin: 16
            anchors.right: chevron.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: row.title
                color: row.danger ? AppTheme.danger : AppTheme.text
                font: AppTheme.fonts[AppTheme.TitleSmall]
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                visible: row.subtitle !== ""
                text: row.subtitle
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.BodySmall]
                wrapMode: Text.Wrap
            }
        }
        Icon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            color: AppTheme.textMuted
        }
    }
}
