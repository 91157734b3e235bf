pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Editing the current learner's details.
ScreenPage {
    id: screen
    screenModel: form

    ProfileViewModel {
        id: form
        objectName: "profileForm"
        onSaved: message => {
            SnackBar.show(message)
            Navigator.pop()
        }
        onSnackBar: message => SnackBar.show(message)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: form.t("profile.title")
            showTopActions: false
            leadingIcon: "arrow_back"
            leadingTooltip: form.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                anchors.centerIn: parent
                visible: form.loading
            }
            TapHandler {
                onTapped: screen.forceActiveFocus()
            }
            CenteredScroll {
                anchors.fill: parent
                visible: !form.loading
                maxWidth: 520
                onMovementStarted: screen.forceActiveFocus()

                ClayCard {
                    width: parent.width
                    inset: 24
                    implicitHeight: column.implicitHeight + 48

                    ColumnLayout {
                        id: column
                        width: parent.width
                        spacing: 16

                        LearnerFormFields {
                            Layout.fillWidth: true
                            form: form
                        }
                        ClayButton {
                            objectName: "saveButton"
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            expand: true
                            enabled: !form.busy
                            text: form.t("profile.save")
                            iconName: form.busy ? "" : "save"
                            onClicked: form.submit()
                        }
                    }
                }
            }
        }
    }
}
