pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The module to resume (or to start), opened with one press.
AbstractButton {
    id: card

    required property DashboardViewModel model
    readonly property bool resume: model.highlightKind === DashboardViewModel.Resume

    implicitHeight: content.implicitHeight + 32
    padding: 16
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: (resume ? model.t("dashboard.resume") : model.t("dashboard.startCourse")) + ": " + model.highlightTitle
    Accessible.onPressAction: card.clicked()
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()
    onClicked: model.openHighlight()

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
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: card.pressed ? AppTheme.pressedFill : card.hovered ? AppTheme.hoverFill : "transparent"
            }
        }
        FocusRing {
            shown: card.visualFocus
            radius: 16
        }
    }
    contentItem: ColumnLayout {
        id: content
        spacing: 8
        RowLayout {
            spacing: 6
            Icon {
                name: card.resume ? "play_circle" : "auto_awesome"
                size: 18
                color: AppTheme.primary
            }
            Text {
                text: card.resume ? card.model.t("dashboard.resume") : card.model.t("dashboard.startCourse")
                color: AppTheme.primary
                font: AppTheme.fonts[AppTheme.LabelMedium]
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            CourseImage {
                Layout.preferredWidth: 72
                Layout.preferredHeight: 72
                Layout.alignment: Qt.AlignTop
                source: card.model.highlightImageUrl
                title: card.model.highlightTitle
                radius: 10
                aspectRatio: 1
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                AppText {
                    Layout.fillWidth: true
                    role: AppTheme.TitleMedium
                    text: card.model.highlightTitle
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: card.resume
                    spacing: 8
                    ClayProgressBar {
                        Layout.fillWidth: true
                        percent: card.model.highlightPercent
                        barHeight: 10
                    }
                    Text {
                        text: card.model.highlightPercent + "%"
                        color: AppTheme.primary
                        font: AppTheme.fonts[AppTheme.LabelLarge]
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: !card.resume
                    text: card.model.highlightDetail
                    color: AppTheme.textMuted
                    font: AppTheme.fonts[AppTheme.BodySmall]
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: 10
                color: AppTheme.primary
                Icon {
                    anchors.centerIn: parent
                    name: "arrow_forward"
                    color: AppTheme.onPrimary
                }
            }
        }
    }
}
