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

    title: picker.dialogTitle(profileIndex, AppScope.lang)
    message: AppScope.t(AppScope.lang, "profiles.confirmPhone")
    yesText: AppScope.t(AppScope.lang, "profiles.open")
    noText: AppScope.t(AppScope.lang, "common.cancel")
    // The number is checked first; a wrong one keeps the dialog open.
    yesCloses: false
    onYesPressed: check()
    onAnswered: yes => { if (yes) picker.open(profileIndex) }
    onOpened: phone.forceActiveFocus()

    PhoneField {
        id: phone
        Layout.fillWidth: true
        Layout.topMargin: 8
        label: AppScope.t(AppScope.lang, "register.phone")
        error: dialog.wrongPhone ? AppScope.t(AppScope.lang, "profiles.wrongPhone") : ""
        onAccepted: dialog.check()
    }
}
