import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// The optional date of birth, chosen in a calendar that allows ages from 18 to 80.
ColumnLayout {
    id: field

    // "YYYY-MM-DD" or empty.
    property string value
    property string error

    signal chosen(string iso)

    function open() {
        const range = BirthDates.pickerRange(field.value)
        calendar.show(range.start, range.earliest, range.latest)
    }
    function close() { calendar.close() }

    spacing: 0

    AppText {
        Layout.fillWidth: true
        role: AppTheme.TitleSmall
        text: Strings.t("register.birthDate")
    }
    Text {
        Layout.fillWidth: true
        text: Strings.t("register.birthDateWhy")
        wrapMode: Text.Wrap
        color: AppTheme.textMuted
        font.family: AppTheme.sansFamily
        font.pixelSize: Math.round(12 * AppTheme.textScale)
    }
    FieldBox {
        id: box
        Layout.fillWidth: true
        Layout.topMargin: 4
        valueText: BirthDates.display(field.value)
        placeholder: Strings.t("register.selectBirthDate")
        trailingIcon: "calendar_today"
        hasError: field.error !== ""
        Accessible.name: Strings.t("register.birthDate")
        onClicked: field.open()
    }
    FieldError {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: field.error
    }

    DatePickerDialog {
        id: calendar
        objectName: "datePicker"
        parent: T.Overlay.overlay
        helpText: Strings.t("register.birthDate")
        onChosen: iso => field.chosen(iso)
        onClosed: box.forceActiveFocus()
    }
}
