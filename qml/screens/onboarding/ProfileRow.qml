pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One registered learner in the picker: initials, name, staff number.
AbstractButton {
    id: row

    required property string fullName
    required property string staffNumber
    required property string initials

    signal tapped()

    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 16
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: fullName
    Accessible.onPressAction: row.clicked()
    // Enter opens the profile, as on every other button.
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    onClicked: tapped()

    background: Rectangle {
        radius: 10
        color: AppTheme.surfaceMuted
        border.width: 1
        border.color: row.visualFocus ? AppTheme.secondary : AppTheme.border
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: AppTheme.text
            opacity: row.pressed ? 0.08 : row.hovered ? 0.03 : 0
        }
    }
    contentItem: RowLayout {
        spacing: 16
        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: AppTheme.primaryTint
            Text {
                anchors.centerIn: parent
                text: row.initials
                color: AppTheme.primary
                font.family: AppTheme.fonts[AppTheme.LabelLarge].family
                font.pixelSize: AppTheme.fonts[AppTheme.LabelLarge].pixelSize
                font.weight: Font.Bold
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                Layout.fillWidth: true
                text: row.fullName
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            Text {
                Layout.fillWidth: true
                visible: row.staffNumber !== ""
                text: row.staffNumber
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.BodySmall]
                elide: Text.ElideRight
            }
        }
        Icon {
            name: "chevron_right"
            color: AppTheme.textMuted
        }
    }
}
