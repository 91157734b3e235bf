pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The strip under a lesson: back to the previous item, and forward — behind the scroll hint
// until the learner has reached the end of the lesson.
Rectangle {
    id: bar

    required property LessonViewModel viewModel

    // The hint pressed: the page scrolls on by a screenful.
    signal scrollOnRequested()

    implicitHeight: row.implicitHeight + 32
    color: AppTheme.surface

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.border
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: previous.implicitHeight
            ClayButton {
                id: previous
                objectName: "lessonPrevious"
                variant: ClayButton.Ghost
                iconName: "arrow_back"
                text: bar.viewModel.t("nav.prev")
                enabled: bar.viewModel.hasPrevious
                onClicked: bar.viewModel.goPrevious()
            }
        }

        // The hint and the next button take turns in the same place, with a short fade and
        // stretch.
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: Math.max(hint.implicitHeight, next.implicitHeight)

            Rectangle {
                id: hint
                readonly property bool shown: bar.viewModel.showScrollHint
                objectName: "scrollHint"
                anchors.fill: parent
                implicitHeight: Math.max(48, hintRow.implicitHeight + 16)
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: AppTheme.border
                opacity: shown ? 1 : 0
                visible: opacity > 0
                // Pressed until the end of the text is reached, it hands the keyboard to the next
                // button that takes its place.
                onShownChanged: if (!hint.shown && hint.activeFocus) Qt.callLater(() => next.forceActiveFocus(Qt.TabFocusReason))
                Accessible.role: Accessible.Button
                Accessible.name: hintText.text
                Accessible.onPressAction: bar.scrollOnRequested()
                activeFocusOnTab: shown
                Keys.onReturnPressed: bar.scrollOnRequested()
                Keys.onEnterPressed: bar.scrollOnRequested()
                Keys.onSpacePressed: bar.scrollOnRequested()
                FocusRing {
                    shown: hint.activeFocus
                    radius: 12
                }
                // It reads as an invitation to scroll, so pressing it scrolls on.
                MouseArea {
                    anchors.fill: parent
                    enabled: hint.shown
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.scrollOnRequested()
                }
                Behavior on opacity {
                    NumberAnimation { duration: 220; easing.type: hint.shown ? Easing.OutCubic : Easing.InCubic }
                }
                transform: Scale {
                    origin.x: hint.width
                    xScale: hint.shown ? 1 : 0.6
                    Behavior on xScale {
                        NumberAnimation { duration: 220; easing.type: hint.shown ? Easing.OutCubic : Easing.InCubic }
                    }
                }
                RowLayout {
                    id: hintRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    spacing: 6
                    Icon {
                        name: "keyboard_double_arrow_down"
                        size: 18
                        color: AppTheme.textMuted
                    }
                    Text {
                        id: hintText
                        Layout.fillWidth: true
                        text: bar.viewModel.t("lesson.scrollHint")
                        color: AppTheme.textMuted
                        font: AppTheme.fonts[AppTheme.LabelLarge]
                        elide: Text.ElideRight
                    }
                }
            }

            ClayButton {
                id: next
                readonly property bool shown: !bar.viewModel.showScrollHint
                objectName: "lessonNext"
                anchors.right: parent.right
                width: Math.min(implicitWidth, parent.width)
                variant: bar.viewModel.nextIsQuiz ? ClayButton.Secondary : ClayButton.Primary
                iconName: bar.viewModel.nextIsQuiz ? "quiz" : "arrow_forward"
                text: bar.viewModel.nextLabel
                enabled: bar.viewModel.hasNext && shown
                opacity: shown ? (enabled ? 1 : 0.5) : 0
                // Shown as soon as it is its turn (while it fades in), so that it can take the focus.
                visible: shown || opacity > 0
                onClicked: bar.viewModel.goNext()
                Behavior on opacity {
                    NumberAnimation { duration: 220; easing.type: next.shown ? Easing.OutCubic : Easing.InCubic }
                }
                transform: Scale {
                    origin.x: next.width
                    xScale: next.shown ? 1 : 0.6
                    Behavior on xScale {
                        NumberAnimation { duration: 220; easing.type: next.shown ? Easing.OutCubic : Easing.InCubic }
                    }
                }
            }
        }
    }
}
