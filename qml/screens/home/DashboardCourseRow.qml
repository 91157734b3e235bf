pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One enrolled module with its status; opens the module.
AbstractButton {
    id: row

    required property string courseId
    required property string title
    required property string imageUrl
    required property int state
    required property string statusText

    signal open(string courseId)

    implicitHeight: Math.max(64, content.implicitHeight + 16)
    padding: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: statusText
    Accessible.onPressAction: row.clicked()
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    onClicked: open(courseId)

    background: Rectangle {
        radius: 10
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: row.pressed ? AppTheme.pressedFill : row.hovered ? AppTheme.hoverFill : "transparent"
        }
        FocusRing {
            shown: row.visualFocus
            gap: 0
            radius: 10
        }
    }
    contentItem: RowLayout {
        id: content
        spacing: 16
        CourseImage {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            source: row.imageUrl
            title: row.title
            radius: 10
            aspectRatio: 1
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.title
                color: AppTheme.text
                font: AppTheme.fonts[AppTheme.TitleSmall]
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: row.statusText
                color: row.state === DashboardRows.Done ? AppTheme.success : row.state === DashboardRows.New ? AppTheme.textMuted : AppTheme.primary
                font: AppTheme.fonts[AppTheme.LabelMedium]
            }
        }
        Icon {
            name: "chevron_right"
            color: AppTheme.textMuted
        }
    }
}
