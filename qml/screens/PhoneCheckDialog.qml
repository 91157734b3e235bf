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
    onAnswered: yes => { if (yes) picker.open(profileIndex) }
    onOpened: phone.forceActiveFocus()

    // The yes button checks the number first; a wrong number keeps the dialog open.
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextLinkButton {
            text: dialog.noText
            onClicked: dialog.reject()
        }
        ClayButton {
            objectName: "openProfileButton"
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            text: dialog.yesText
            onClicked: dialog.check()
        }
    }

    PhoneField {
        id: phone
        Layout.fillWidth: true
        Layout.topMargin: 8
        label: AppScope.t(AppScope.lang, "register.phone")
        error: dialog.wrongPhone ? AppScope.t(AppScope.lang, "profiles.wrongPhone") : ""
        onAccepted: dialog.check()
    }
}
