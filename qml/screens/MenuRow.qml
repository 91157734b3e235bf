pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// A row of the account screen: icon, title, optional subtitle and a chevron; red for a danger row.
AbstractButton {
    id: row

    property string iconName
    property string title
    property string subtitle
    property bool danger: false

    implicitHeight: Math.max(48, content.implicitHeight + 16)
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
    contentItem: RowLayout {
        id: content
        spacing: 16
        opacity: row.enabled ? 1 : 0.55
        Icon {
            name: row.iconName
            size: 20
            color: row.danger ? AppTheme.danger : AppTheme.secondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: row.title
                color: row.danger ? AppTheme.danger : AppTheme.text
                font: AppTheme.fonts[AppTheme.TitleSmall]
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.BodySmall]
                wrapMode: Text.Wrap
            }
        }
        Icon {
            name: "chevron_right"
            color: AppTheme.textMuted
        }
    }
}
