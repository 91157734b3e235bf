pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The way to a module's resources: a tinted box with a folder, the title, how many documents
// there are, and a chevron.
AbstractButton {
    id: link

    property string title
    property string countText
    property string accessibleName

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitHeight: row.implicitHeight + 24
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: link.clicked()
    Keys.onReturnPressed: link.clicked()
    Keys.onEnterPressed: link.clicked()

    background: Rectangle {
        radius: 12
        color: AppTheme.secondaryTint
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: link.pressed ? AppTheme.pressedFill : link.hovered ? AppTheme.hoverFill : "transparent"
        }
        FocusRing {
            shown: link.visualFocus
        }
    }
    contentItem: RowLayout {
        id: row
        spacing: 12
        Icon {
            Layout.leftMargin: 16
            name: "folder"
            size: 24
            color: AppTheme.secondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: link.title
                color: AppTheme.text
                font: AppTheme.fonts[AppTheme.TitleSmall]
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: link.countText
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.BodySmall]
                elide: Text.ElideRight
            }
        }
        Icon {
            Layout.rightMargin: 12
            name: "chevron_right"
            color: AppTheme.textMuted
        }
    }
}
