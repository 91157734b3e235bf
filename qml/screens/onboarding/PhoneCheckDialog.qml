pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Asks for the phone number used at registration before a profile opens.
ConfirmDialog {
    id: dialog

    required property ProfilePickerViewModel picker
    property int profileIndex: -1
    property bool wrongPhone: false

    function ask(index) {
        profileIndex = index
        wrongPhone = false
        phone.text = ""
        open()
    }
    function check() {
        if (picker.phoneMatches(profileIndex, phone.text)) {
            accept()
        } else {
            wrongPhone = true
        }
    }

    title: picker.dialogTitle(profileIndex)
    message: Strings.t("profiles.confirmPhone")
    yesText: Strings.t("profiles.open")
    noText: Strings.t("common.cancel")
    // The number is checked first; a wrong one keeps the dialog open.
    yesCloses: false
    onYesPressed: check()
    onAnswered: yes => { if (yes) picker.open(profileIndex) }
    onOpened: phone.forceActiveFocus()

    PhoneField {
        id: phone
        Layout.fillWidth: true
        Layout.topMargin: 8
        label: Strings.t("register.phone")
        error: dialog.wrongPhone ? Strings.t("profiles.wrongPhone") : ""
        onAccepted: dialog.check()
    }
}
