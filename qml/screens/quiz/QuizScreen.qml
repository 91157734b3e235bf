pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One quiz of a module: every question on one scrolling page above the submit bar, then, once
// confirmed, the result in the same place; the module's contents beside it on wide windows.
ScreenPage {
    id: screen
    screenModel: quiz

    property string courseId
    property int index
    property string learnerId
    readonly property bool wide: AppTheme.isWide(width)

    QuizViewModel {
        id: quiz
        objectName: "quiz"
        courseId: screen.courseId
        index: screen.index
        learnerId: screen.learnerId
        onSnackBar: message => SnackBar.show(message)
        onShowingResultChanged: {
            if (quiz.showingResult) {
                contentsPanel.reload()
                ScreenReader.say(quiz.resultSummary)
            }
            answering.contentY = 0
            result.contentY = 0
            Qt.callLater(screen.placeFocus)
        }
    }

    // Answers not yet sent are not thrown away without asking.
    function leave() {
        if (quiz.hasUnsentAnswers)
            leaveDialog.open()
        else
            Navigator.pop()
    }
    Keys.onEscapePressed: event => {
        event.accepted = quiz.hasUnsentAnswers
        if (event.accepted)
            leaveDialog.open()
    }

    // After a submission or "Try again" the keyboard continues where the new content begins.
    function placeFocus() {
        if (quiz.showingResult)
            resultView.takeFocus()
        else if (questionRepeater.count > 0)
            (questionRepeater.itemAt(0) as QuizQuestionCard)?.focusOption(0)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: quiz.title
            leadingIcon: "arrow_back"
            leadingTooltip: quiz.t("common.back")
            onLeadingTriggered: screen.leave()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // Always there and hidden on narrow windows: destroying it while the row rearranges
            // (a window shrinking past the breakpoint) crashed Qt's layouts and left its column
            // empty.
            CourseTocPanel {
                id: contentsPanel
                Layout.fillHeight: true
                Layout.preferredWidth: 320
                visible: screen.wide
                courseId: screen.courseId
                learnerId: screen.learnerId
                currentIndex: quiz.position
                onSelected: position => quiz.moveTo(position)
            }

            // Answering: the questions, then the submit bar.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: quiz.loaded && !quiz.showingResult
                spacing: 0

                Flickable {
                    id: answering
                    objectName: "quizQuestions"
                    readonly property real columnWidth: Math.min(760, width - 48)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: questionColumn.height + 48
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}

                    RevealFocus { flickable: answering }
                    Column {
                        id: questionColumn
                        x: (answering.width - width) / 2
                        y: 24
                        width: answering.columnWidth
                        spacing: 24
                        Repeater {
                            id: questionRepeater
                            model: quiz.questions
                            QuizQuestionCard {
                                width: questionColumn.width
                                viewModel: quiz
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: submitColumn.implicitHeight + 32
                    color: AppTheme.surface
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: AppTheme.border
                    }
                    ColumnLayout {
                        id: submitColumn
                        anchors.centerIn: parent
                        width: Math.min(760, parent.width - 32)
                        spacing: 8
                        AppText {
                            objectName: "quizError"
                            Layout.fillWidth: true
                            visible: quiz.errorText !== ""
                            text: quiz.errorText
                            color: AppTheme.danger
                            horizontalAlignment: Text.AlignHCenter
                        }
                        ClayButton {
                            objectName: "quizSubmit"
                            expand: true
                            iconName: "send"
                            text: quiz.t("quiz.submit")
                            onClicked: confirm.open()
                        }
                    }
                }
            }

            // The result of the attempt shown.
            Flickable {
                id: result
                objectName: "quizResult"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: quiz.showingResult
                clip: true
                contentWidth: width
                contentHeight: resultView.implicitHeight + 48
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar {}

                RevealFocus { flickable: result }
                QuizResultView {
                    id: resultView
                    x: (result.width - width) / 2
                    y: 24
                    width: Math.min(760, result.width - 48)
                    viewModel: quiz
                }
            }
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "quizConfirm"
        title: quiz.t("quiz.confirm.title")
        message: quiz.confirmText
        yesText: quiz.t("quiz.confirm.ok")
        noText: quiz.t("quiz.confirm.cancel")
        onAnswered: yes => {
            if (yes)
                quiz.submit()
        }
    }

    ConfirmDialog {
        id: leaveDialog
        objectName: "quizLeave"
        title: quiz.t("quiz.leave.title")
        message: quiz.t("quiz.leave.hint")
        yesText: quiz.t("quiz.leave.ok")
        noText: quiz.t("common.cancel")
        onAnswered: yes => {
            if (yes)
                Navigator.pop()
        }
    }
}
