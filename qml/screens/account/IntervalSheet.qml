pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The spacing of automatic synchronisations; the current one is checked.
BottomSheet {
    id: sheet

    required property AccountViewModel account

    objectName: "intervalSheet"
    title: account.t("account.syncDelay")

    Repeater {
        model: sheet.account.intervals
        SheetChoiceRow {
            required property int minutes
            required property string label
            required current
            title: label
            onClicked: {
                sheet.close()
                sheet.account.chooseInterval(minutes)
            }
        }
    }
}
