pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// The optional date of birth, chosen in a calendar that allows ages from 18 to 80. The field's
// explanation is its description for screen readers.
ColumnLayout {
    id: field

    // "YYYY-MM-DD" or empty.
    property string value
    property string error

    signal chosen(string iso)

    function open() {
        calendar.show(BirthDates.pickerStart(field.value), BirthDates.earliest(), BirthDates.latest())
    }
    function close() { calendar.close() }
    function forceActiveFocus() { box.forceActiveFocus() }

    spacing: 0

    FieldCaption {
        Layout.fillWidth: true
        role: AppTheme.TitleSmall
        lineHeight: AppTheme.lineHeight(AppTheme.TitleSmall)
        text: Strings.t("register.birthDate")
    }
    AppText {
        id: why
        Layout.fillWidth: true
        text: Strings.t("register.birthDateWhy")
        role: AppTheme.BodySmall
        lineHeight: 1
    }
    FieldBox {
        id: box
        Layout.fillWidth: true
        Layout.topMargin: 4
        valueText: BirthDates.display(field.value)
        placeholder: Strings.t("register.selectBirthDate")
        trailingIcon: "calendar_today"
        hasError: field.error !== ""
        error: field.error
        expanded: calendar.visible
        Accessible.name: Strings.t("register.birthDate")
        Accessible.description: (box.valueText !== "" ? box.valueText : box.placeholder) + ". " + why.text
        onClicked: field.open()
    }
    FieldError {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: field.error
        Accessible.ignored: true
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
