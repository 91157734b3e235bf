pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One choice of a settings sheet: an optional icon, its title and subtitle, a check mark when it
// is the current one, and room for a trailing control.
AbstractButton {
    id: row

    property string iconName
    property string title
    property string subtitle
    property bool current: false
    default property alias trailing: extra.data

    Layout.fillWidth: true
    implicitHeight: Math.max(52, content.implicitHeight + 16)
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.onPressAction: row.clicked()
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    background: Rectangle {
        radius: 10
        color: row.pressed ? AppTheme.pressedFill : row.hovered ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: row.visualFocus
            gap: 0
            radius: 10
        }
    }
    contentItem: RowLayout {
        id: content
        spacing: 12
        Icon {
            visible: row.iconName !== ""
            name: row.iconName
            size: 20
            color: AppTheme.secondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: row.title
                color: AppTheme.text
                font: AppTheme.fonts[AppTheme.TitleSmall]
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.BodySmall]
                elide: Text.ElideRight
            }
        }
        Icon {
            visible: row.current
            name: "check"
            color: AppTheme.primary
        }
        RowLayout {
            id: extra
            spacing: 0
        }
    }
}
