pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Asks to confirm a step whose rules the learner should know first: a title, an introduction,
// the rules each with its icon, then cancel or confirm. Dismissing it counts as cancel.
ConfirmDialog {
    id: dialog

    // Rows with `iconName` and `text`.
    property RowListModel rules

    noText: Strings.t("quiz.confirm.cancel")

    Item { implicitHeight: 8 }
    Repeater {
        model: dialog.rules
        RowLayout {
            id: rule
            required property string iconName
            required property string text
            Layout.fillWidth: true
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignTop
                // Lowered to sit on the first line of the text.
                Layout.topMargin: 2
                name: rule.iconName
                size: 20
                color: AppTheme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: rule.text
                lineHeight: 1.4
            }
        }
    }
}
