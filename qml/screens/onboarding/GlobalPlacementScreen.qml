pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The one-time placement test after registration: every module's questions, then where to start.
ScreenPage {
    id: screen
    screenModel: placement

    GlobalPlacementViewModel {
        id: placement
        objectName: "globalPlacement"
        onSnackBar: message => SnackBar.show(message)
        // The questions give way to the results: the keyboard goes on from them and they are said.
        onStepChanged: if (placement.step === GlobalPlacementViewModel.Results) Qt.callLater(screen.showResults)
    }

    function showResults() {
        ScreenReader.focusInto(results)
        ScreenReader.say(placement.resultSummary)
    }

    readonly property real columnWidth: Math.min(760, width - 48)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: placement.t("globalPlacement.title")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.step === GlobalPlacementViewModel.Loading
            Spinner { anchors.centerIn: parent }
        }

        // Questions: the header with the count, the questions by module, the finish button.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.step === GlobalPlacementViewModel.Questions
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 16
                ColumnLayout {
                    id: header
                    x: (parent.width - width) / 2
                    y: 16
                    width: screen.columnWidth
                    spacing: 0
                    AppText {
                        Layout.fillWidth: true
                        text: placement.t("globalPlacement.intro")
                        color: AppTheme.textMuted
                        lineHeight: 1.5
                    }
                    AppText {
                        objectName: "placementCount"
                        Layout.topMargin: 8
                        text: placement.countText
                        color: AppTheme.textMuted
                        role: AppTheme.LabelSmall
                        font.weight: Font.Bold
                        lineHeight: 1
                    }
                    ClayProgressBar {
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
                Layout.topMargin: 8
                clip: true
                contentWidth: width
                contentHeight: sectionColumn.height + 48
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: AppScrollBar {}

                RevealFocus {
                    flickable: questions
                }
                Column {
                    id: sectionColumn
                    x: (questions.width - width) / 2
                    y: 24
                    width: screen.columnWidth
                    spacing: 24

                    Repeater {
                        model: placement.sections
                        Column {
                            id: section
                            required property string title
                            required property RowListModel questions
                            width: sectionColumn.width
                            spacing: 8

                            AppText {
                                width: parent.width
                                role: AppTheme.TitleLarge
                                text: section.title
                                heading: true
                            }
                            Column {
                                width: parent.width
                                spacing: 16
                                Repeater {
                                    model: section.questions
                                    ClayCard {
                                        id: card
                                        required property string questionId
                                        required property string prompt
                                        required property RowListModel choices
                                        width: parent.width
                                        inset: 24
                                        // Screen readers say the question as the focus enters its answers.
                                        Accessible.role: Accessible.Grouping
                                        Accessible.name: card.prompt
                                        implicitHeight: questionColumn.implicitHeight + 48
                                        ColumnLayout {
                                            id: questionColumn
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
                                                    required property string choiceId
                                                    required property string choiceLabel
                                                    required property bool chosen
                                                    required property int index
                                                    id: choiceItem
                                                    objectName: "choice:" + card.questionId + ":" + choiceItem.index
                                                    Layout.fillWidth: true
                                                    text: choiceItem.choiceLabel
                                                    selected: choiceItem.chosen
                                                    onClicked: placement.choose(card.questionId, choiceItem.choiceId)
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: finishButton.implicitHeight + 48
                color: AppTheme.background
                Rectangle {
                    anchors.top: parent.top
                    width: parent.width
                    height: 1
                    color: AppTheme.border
                }
                ClayButton {
                    id: finishButton
                    objectName: "finishButton"
                    anchors.centerIn: parent
                    width: screen.columnWidth
                    expand: true
                    enabled: placement.canFinish
                    text: placement.t("globalPlacement.finish")
                    iconName: "check"
                    onClicked: placement.finish()
                }
            }
        }

        // Results: one recommendation per module, and the way into the training.
        Flickable {
            id: results
            objectName: "placementResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: placement.step === GlobalPlacementViewModel.Results
            clip: true
            contentWidth: width
            contentHeight: resultColumn.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            RevealFocus {
                flickable: results
            }
            ColumnLayout {
                id: resultColumn
                x: (results.width - width) / 2
                y: 24
                width: screen.columnWidth
                spacing: 0

                AppText {
                    Layout.fillWidth: true
                    role: AppTheme.HeadlineMedium
                    text: placement.t("globalPlacement.resultTitle")
                    heading: true
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: placement.resultIntro
                    color: AppTheme.textMuted
                    lineHeight: 1.5
                }
                Repeater {
                    model: placement.results
                    ClayCard {
                        id: resultCard
                        required property string title
                        required property string text
                        required property int index
                        Layout.fillWidth: true
                        Layout.topMargin: index === 0 ? 24 : 16
                        inset: 24
                        implicitHeight: resultText.implicitHeight + 48
                        ColumnLayout {
                            id: resultText
                            width: parent.width
                            spacing: 4
                            AppText {
                                Layout.fillWidth: true
                                role: AppTheme.TitleMedium
                                text: resultCard.title
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: resultCard.text
                                color: AppTheme.textMuted
                                lineHeight: 1.5
                            }
                        }
                    }
                }
                ClayButton {
                    objectName: "enterButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    expand: true
                    text: placement.t("globalPlacement.enter")
                    iconName: "arrow_forward"
                    onClicked: placement.enter()
                }
            }
        }
    }
}
