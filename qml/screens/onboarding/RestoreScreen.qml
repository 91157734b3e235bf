pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Getting a registration made on another device back onto this profile.
Rectangle {
    id: screen

    // Prefilled from the registration's duplicate dialog.
    property string initialPhone
    property string initialBirthDate

    color: AppTheme.background

    RestoreViewModel {
        id: restore
        objectName: "restoreForm"
        phone: screen.initialPhone
        birthDate: screen.initialBirthDate
        onRestored: message => {
            Navigator.popToRoot()
            SnackBar.show(message)
        }
    }


    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: restore.t("restore.title")
            leadingIcon: "arrow_back"
            leadingTooltip: restore.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TapHandler {
                onTapped: screen.forceActiveFocus()
            }
            CenteredScroll {
                anchors.fill: parent
                maxWidth: 520
                // Outcome messages appear below the button without moving the form.
                centreVertically: false
                onMovementStarted: screen.forceActiveFocus()

                ColumnLayout {
                    width: parent.width
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: restore.t("restore.intro")
                        wrapMode: Text.Wrap
                        color: AppTheme.textMuted
                        lineHeight: 1.45
                        font: AppTheme.fonts[AppTheme.BodyMedium]
                    }
                    NoteLine {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        iconName: "wifi"
                        text: restore.t("restore.needsNetwork")
                    }
                    FormTextField {
                        objectName: "phoneField"
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        mutedLabel: true
                        label: restore.t("register.phone")
                        text: restore.phone
                        error: restore.phoneError
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                        onEdited: value => restore.phone = value
                    }
                    BirthDateField {
                        objectName: "birthDateField"
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        value: restore.birthDate
                        error: restore.birthDateError
                        onChosen: iso => restore.birthDate = iso
                    }
                    ClayButton {
                        objectName: "submitButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        expand: true
                        enabled: !restore.busy
                        text: restore.busy ? restore.t("restore.searching") : restore.t("restore.submit")
                        iconName: restore.busy ? "" : "history"
                        onClicked: restore.submit()
                    }
                    NoteLine {
                        objectName: "outcome"
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        visible: restore.message !== ""
                        iconName: "info"
                        text: restore.message
                    }
                }
            }
        }
    }
}
