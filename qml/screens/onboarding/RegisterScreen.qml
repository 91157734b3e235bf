pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// The registration of a new learner on this profile.
ScreenPage {
    id: screen
    screenModel: form

    RegisterViewModel {
        id: form
        objectName: "registerForm"
        onRegistered: Navigator.popToRoot()
        onDuplicateFound: duplicateDialog.open()
        // A refused submission: the first field in error takes the focus (its message is heard
        // with it) and the count of fields to correct is announced.
        onInvalidSubmission: {
            fields.focusField(form.firstInvalidField)
            errorAnnouncement.announce(form.errorSummary)
        }
        onSnackBar: message => SnackBar.show(message)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: form.t("register.title")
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
            // A click beside the fields takes the focus away from them.
            TapHandler {
                onTapped: screen.forceActiveFocus()
            }
            CenteredScroll {
                id: scroll
                objectName: "registerScroll"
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
                            id: fields
                            Layout.fillWidth: true
                            form: form
                        }
                        ClayButton {
                            objectName: "submitButton"
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            expand: true
                            enabled: !form.busy
                            text: form.busy ? form.t("register.checking") : form.t("register.submit")
                            iconName: form.busy ? "" : "check"
                            onClicked: form.submit()
                        }
                        ClayButton {
                            Layout.fillWidth: true
                            Layout.topMargin: -4
                            expand: true
                            enabled: !form.busy
                            variant: ClayButton.Secondary
                            text: form.t("restore.link")
                            iconName: "history"
                            onClicked: form.openRestore()
                        }
                        // The consent line; its two links are controls of their own, reached
                        // with Tab and named for screen readers.
                        Flow {
                            objectName: "consentLine"
                            Layout.fillWidth: true
                            spacing: 0
                            AppText {
                                height: termsLink.height
                                verticalAlignment: Text.AlignVCenter
                                role: AppTheme.BodySmall
                                color: AppTheme.textMuted
                                text: form.t("register.consentPrefix")
                            }
                            TextLinkButton {
                                id: termsLink
                                objectName: "termsLink"
                                text: form.termsTitle
                                onClicked: form.openLegal("terms")
                            }
                            AppText {
                                height: termsLink.height
                                verticalAlignment: Text.AlignVCenter
                                role: AppTheme.BodySmall
                                color: AppTheme.textMuted
                                text: form.t("register.consentAnd")
                            }
                            TextLinkButton {
                                objectName: "privacyLink"
                                text: form.privacyTitle
                                onClicked: form.openLegal("privacy")
                            }
                        }
                        InfoBadge {
                            Layout.fillWidth: true
                            visible: form.referenceListsMissing
                            iconName: "info"
                            label: form.t("courses.emptyHint")
                        }
                    }
                }
            }
        }
    }

    Announcement {
        id: errorAnnouncement
        objectName: "errorAnnouncement"
    }

    ConfirmDialog {
        id: duplicateDialog
        objectName: "duplicateDialog"
        parent: T.Overlay.overlay
        title: form.t("register.duplicateTitle")
        message: form.t("register.duplicateBody")
        yesText: form.t("register.duplicateGo")
        noText: form.t("register.duplicateEdit")
        onAnswered: yes => { if (yes) form.restoreFoundAccount() }

        Text {
            Layout.fillWidth: true
            visible: form.duplicateNameLine !== ""
            text: form.duplicateNameLine
            wrapMode: Text.Wrap
            color: AppTheme.text
            font: AppTheme.fonts[AppTheme.TitleSmall]
        }
    }
}
