pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One question of the breakdown under a result: right or wrong, the learner's answer, for a wrong
// one the correct answer or the line saying it stays hidden, and the explanation of the answer
// wherever the answer is known.
ClayCard {
    id: card

    required property QuizViewModel viewModel
    required property string heading
    required property bool correct
    required property string verdict
    required property string answer
    required property string correctAnswer
    required property bool answerHidden
    required property string explanation

    inset: 20
    implicitHeight: column.implicitHeight + 40

    // The caption in bold muted letters, then the value in its colour, wrapping as one text.
    // Answers come from the content: they are escaped so that they always show as written.
    component AnswerLine: AppText {
        id: line
        property string caption
        property string value
        property color valueColor
        function escaped(s) {
            return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        }
        Layout.fillWidth: true
        textFormat: Text.StyledText
        lineHeight: 1.5
        text: "<b><font color=\"" + AppTheme.textMuted + "\">" + line.escaped(line.caption + card.viewModel.t("app.colon")) + " </font></b>"
              + "<font color=\"" + line.valueColor + "\">" + line.escaped(line.value) + "</font>"
        Accessible.name: line.caption + card.viewModel.t("app.colon") + " " + line.value
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Icon {
                Layout.alignment: Qt.AlignTop
                name: card.correct ? "check_circle" : "cancel"
                color: card.correct ? AppTheme.success : AppTheme.danger
                size: 22
                // The mark is the only sign of right or wrong: screen readers say it.
                Accessible.ignored: false
                Accessible.role: Accessible.Graphic
                Accessible.name: card.verdict
            }
            AppText {
                Layout.fillWidth: true
                role: AppTheme.TitleSmall
                text: card.heading
            }
        }
        AnswerLine {
            objectName: "reviewAnswer"
            caption: card.viewModel.t("result.yourAnswer")
            value: card.answer
            valueColor: card.correct ? AppTheme.success : AppTheme.danger
        }
        AnswerLine {
            objectName: "reviewCorrectAnswer"
            visible: card.correctAnswer !== ""
            caption: card.viewModel.t("result.correctAnswer")
            value: card.correctAnswer
            valueColor: AppTheme.success
        }
        AppText {
            objectName: "reviewHidden"
            Layout.fillWidth: true
            visible: card.answerHidden
            text: card.viewModel.t("result.answerHidden")
            color: AppTheme.textMuted
            role: AppTheme.BodySmall
        }
        AnswerLine {
            objectName: "reviewExplanation"
            visible: card.explanation !== ""
            caption: card.viewModel.t("result.explanation")
            value: card.explanation
            valueColor: AppTheme.text
        }
    }
}
