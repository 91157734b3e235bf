pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One module of the course list: its picture, badges, title, description and progress. A single
// Tab stop, opened with Enter or Space, announced as a button named after the module.
AbstractButton {
    id: card

    required property string courseId
    required property string title
    required property string description
    required property string imageUrl
    required property string durationText
    required property bool enrolled
    required property string itemCountText
    required property int percent
    required property string percentText
    property string enrolledText
    // 16:9 in the wide grid, 32:9 in the narrow list.
    property real imageAspectRatio: 16 / 9

    objectName: "courseCard:" + courseId
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: card.clicked()
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: Item {
        ClayShadow {
            anchors.fill: parent
            radius: 14
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: card.pressed ? AppTheme.pressedFill : card.hovered ? AppTheme.hoverFill : "transparent"
        }
        FocusRing {
            shown: card.visualFocus
        }
    }

    contentItem: ColumnLayout {
        id: body
        spacing: 0

        CourseImage {
            Layout.fillWidth: true
            Layout.preferredHeight: width / card.imageAspectRatio
            // Inside the card's border.
            Layout.margins: 1
            Layout.bottomMargin: 0
            source: card.imageUrl
            title: card.title
            radius: 14
            topOnly: true
            aspectRatio: card.imageAspectRatio
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                InfoBadge {
                    visible: card.durationText !== ""
                    iconName: "schedule"
                    label: card.durationText
                }
                Item { Layout.fillWidth: true }
                InfoBadge {
                    visible: card.enrolled
                    iconName: "how_to_reg"
                    label: card.enrolledText
                    tint: AppTheme.primary
                }
                Item {
                    visible: card.enrolled
                    implicitWidth: 4
                }
                InfoBadge {
                    iconName: "layers"
                    label: card.itemCountText
                }
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                role: AppTheme.HeadlineSmall
                text: card.title
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: card.description
                color: AppTheme.textMuted
                lineHeight: 1.5
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 16
                ClayProgressBar {
                    Layout.fillWidth: true
                    barHeight: 10
                    percent: card.percent
                }
                AppText {
                    text: card.percentText
                    role: AppTheme.LabelMedium
                    font.weight: Font.Bold
                    color: card.percent > 0 ? AppTheme.primary : AppTheme.textMuted
                    wrapMode: Text.NoWrap
                }
            }
        }
    }
}
