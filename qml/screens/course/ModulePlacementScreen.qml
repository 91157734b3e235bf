pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The placement test of one module: its questions, then where to start. Works offline.
ScreenPage {
    id: screen
    screenModel: placement

    property string courseId
    readonly property real columnWidth: Math.min(760, width - 48)

    PlacementViewModel {
        id: placement
        objectName: "modulePlacement"
        courseId: screen.courseId
        onSnackBar: message => SnackBar.show(message)
        // The questions give way to the advice: the keyboard goes on from it and it is said.
        onStageChanged: if (placement.stage === PlacementViewModel.Advice) Qt.callLater(screen.showAdvice)
    }

    function showAdvice() {
        ScreenReader.focusInto(advice)
        ScreenReader.say(placement.resultSummary)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: placement.t("placement.title")
            leadingIcon: "arrow_back"
            leadingTooltip: placement.t("common.back")
            onLeadingTriggered: placement.quit()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.stage === PlacementViewModel.Loading
            Spinner { anchors.centerIn: parent }
        }

        // No test for this module: it can start at once.
        CenteredScroll {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.stage === PlacementViewModel.Unavailable
            maxWidth: 480
            ClayCard {
                objectName: "placementUnavailable"
                width: parent.width
                inset: 24
                implicitHeight: unavailableColumn.implicitHeight + 48
                ColumnLayout {
                    id: unavailableColumn
                    width: parent.width
                    spacing: 16
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "explore_off"
                        size: 40
                        color: AppTheme.textMuted
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: placement.t("placement.noTestBody")
                        color: AppTheme.textMuted
                        lineHeight: 1.5
                    }
                    ClayButton {
                        objectName: "startButton"
                        expand: true
                        text: placement.t("placement.start")
                        iconName: "play_arrow"
                        onClicked: placement.start()
                    }
                }
            }
        }

        // The questions: the header with the count, one card per question, the buttons.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.stage === PlacementViewModel.Quiz
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 16
                ColumnLayout {
                    id: header
                    x: (parent.width - width) / 2
                    y: 16
                    width: screen.columnWidth
                    spacing: 4
                    AppText {
                        Layout.fillWidth: true
                        text: placement.countText
                        color: AppTheme.textMuted
                        role: AppTheme.LabelMedium
                        font.weight: Font.Bold
                    }
                    AppText {
                        Layout.fillWidth: true
                        role: AppTheme.TitleLarge
                        heading: true
                        text: placement.sectionTitle
                    }
                    ClayProgressBar {
                        objectName: "placementProgress"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        barHeight: 10
                        percent: placement.percent
                    }
                }
            }
            Flickable {
                id: questions
                objectName: "placementQuestions"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: questionColumn.height + 48
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar {}

                RevealFocus {
                    flickable: questions
                }
                Column {
                    id: questionColumn
                    x: (questions.width - width) / 2
                    y: 24
                    width: screen.columnWidth
                    spacing: 16

                    Repeater {
                        model: placement.questions
                        ClayCard {
                            id: card
                            required property string questionId
                            required property string prompt
                            required property RowListModel choices
                            width: questionColumn.width
                            inset: 24
                            // Screen readers say the question as the focus enters its answers.
                            Accessible.role: Accessible.Grouping
                            Accessible.name: card.prompt
                            implicitHeight: cardColumn.implicitHeight + 48
                            ColumnLayout {
                                id: cardColumn
                                width: parent.width
                                spacing: 8
                                AppText {
                                    Layout.fillWidth: true
                                    role: AppTheme.TitleMedium
                                    text: card.prompt
                                }
                                Repeater {
                                    model: card.choices
                                    ChoiceRadio {
                                        id: choice
                                        required property string choiceId
                                        required property string choiceLabel
                                        required property bool chosen
                                        required property int index
                                        objectName: "choice:" + card.questionId + ":" + choice.index
                                        Layout.fillWidth: true
                                        text: choice.choiceLabel
                                        selected: choice.chosen
                                        onClicked: placement.choose(card.questionId, choice.choiceId)
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: footer.implicitHeight + 48
                color: AppTheme.background
                Rectangle {
                    anchors.top: parent.top
                    width: parent.width
                    height: 1
                    color: AppTheme.border
                }
                ColumnLayout {
                    id: footer
                    anchors.centerIn: parent
                    width: screen.columnWidth
                    spacing: 8
                    AppText {
                        objectName: "placementError"
                        Layout.fillWidth: true
                        visible: placement.errorText !== ""
                        text: placement.errorText
                        color: AppTheme.danger
                        horizontalAlignment: Text.AlignHCenter
                    }
                    ClayButton {
                        objectName: "finishButton"
                        expand: true
                        enabled: placement.canFinish
                        text: placement.t("placement.finish")
                        iconName: "check"
                        onClicked: placement.finish()
                    }
                    TextLinkButton {
                        objectName: "quitButton"
                        Layout.alignment: Qt.AlignHCenter
                        text: placement.t("placement.quit")
                        onClicked: placement.quit()
                    }
                }
            }
        }

        // The advice: where to start this module.
        CenteredScroll {
            id: advice
            objectName: "placementAdvice"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.stage === PlacementViewModel.Advice
            maxWidth: 760
            centreVertically: false
            ColumnLayout {
                width: parent.width
                spacing: 0
                AppText {
                    Layout.fillWidth: true
                    role: AppTheme.HeadlineMedium
                    heading: true
                    text: placement.t("placement.resultTitle")
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: placement.resultIntro
                    color: AppTheme.textMuted
                    lineHeight: 1.5
                }
                ClayCard {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    inset: 24
                    implicitHeight: adviceColumn.implicitHeight + 48
                    ColumnLayout {
                        id: adviceColumn
                        width: parent.width
                        spacing: 4
                        AppText {
                            Layout.fillWidth: true
                            role: AppTheme.TitleMedium
                            text: placement.sectionTitle
                        }
                        AppText {
                            objectName: "adviceText"
                            Layout.fillWidth: true
                            text: placement.resultText
                            color: AppTheme.textMuted
                            lineHeight: 1.5
                        }
                    }
                }
                ClayButton {
                    objectName: "adviceStartButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    expand: true
                    text: placement.t("placement.start")
                    iconName: "play_arrow"
                    onClicked: placement.start()
                }
            }
        }
    }
}
