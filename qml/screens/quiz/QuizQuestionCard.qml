pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One question while the learner answers: its number, the hint, the shared context when it
// starts here, the prompt and its answers. Tab stops once per question; the arrows move between
// its answers, Space or Enter chooses, and the digits 1 to 9 choose the answer of that number.
ClayCard {
    id: card

    required property QuizViewModel viewModel
    required property int index
    required property string questionId
    required property string badge
    required property string hint
    required property bool multiple
    required property string context
    required property string prompt
    required property RowListModel options

    // The answer that last had the focus is the question's one Tab stop, so that Tab and
    // Shift+Tab leave the question from wherever the arrows brought the focus.
    property int rovingIndex: -1

    function focusOption(i) {
        const tile = optionRepeater.itemAt(i)
        if (tile)
            tile.forceActiveFocus(Qt.TabFocusReason)
    }

    inset: 24
    implicitHeight: column.implicitHeight + 48
    // Screen readers say the question as the focus enters its answers.
    Accessible.role: Accessible.Grouping
    Accessible.name: card.prompt

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            InfoBadge {
                label: card.badge
                iconName: "help_outline"
            }
            Item { Layout.fillWidth: true }
            AppText {
                Layout.maximumWidth: column.width / 2
                text: card.hint
                color: AppTheme.textMuted
                role: AppTheme.LabelMedium
                horizontalAlignment: Text.AlignRight
            }
        }
        Rectangle {
            objectName: "quizContext"
            Layout.fillWidth: true
            visible: card.context !== ""
            implicitHeight: contextText.implicitHeight + 32
            radius: 10
            color: AppTheme.secondaryTint
            AppText {
                id: contextText
                x: 16
                y: 16
                width: parent.width - 32
                text: card.context
                lineHeight: 1.5
            }
        }
        AppText {
            Layout.fillWidth: true
            role: AppTheme.TitleMedium
            text: card.prompt
        }
        Repeater {
            id: optionRepeater
            model: card.options
            QuizOptionTile {
                id: tile
                required property string optionId
                required property string label
                required property bool chosen
                required property bool tabStop
                required property int index
                objectName: "option:" + card.questionId + ":" + tile.index
                Layout.fillWidth: true
                text: tile.label
                selected: tile.chosen
                multiple: card.multiple
                activeFocusOnTab: card.rovingIndex >= 0 ? card.rovingIndex === tile.index : tile.tabStop
                onActiveFocusChanged: if (tile.activeFocus) card.rovingIndex = tile.index
                onClicked: card.viewModel.toggle(card.index, tile.index)
                Keys.onUpPressed: card.focusOption(Math.max(0, tile.index - 1))
                Keys.onLeftPressed: card.focusOption(Math.max(0, tile.index - 1))
                Keys.onDownPressed: card.focusOption(Math.min(optionRepeater.count - 1, tile.index + 1))
                Keys.onRightPressed: card.focusOption(Math.min(optionRepeater.count - 1, tile.index + 1))
                Keys.onPressed: event => {
                    if (event.key < Qt.Key_1 || event.key > Qt.Key_9)
                        return
                    const chosen = card.viewModel.chooseNumber(card.index, event.key - Qt.Key_0)
                    if (chosen >= 0)
                        card.focusOption(chosen)
                    event.accepted = true
                }
            }
        }
    }
}
