pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The profile tab: identity, settings, peer support, contact, legal documents, signing out and
// deleting the registration.
ScreenPage {
    id: screen
    screenModel: account

    AccountViewModel {
        id: account
        objectName: "accountModel"
        onSnackBar: message => SnackBar.show(message)
        onContactFailed: address => SnackBar.show(address)
        onVoicePickerReady: voiceSheet.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: account.t("nav.profile")
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                anchors.centerIn: parent
                visible: account.loading
            }
            CenteredScroll {
                objectName: "accountScroll"
                anchors.fill: parent
                visible: !account.loading
                maxWidth: 620
                centreVertically: false

                ColumnLayout {
                    width: parent.width
                    spacing: 24

                    AccountCard {
                        Layout.fillWidth: true
                        title: account.t("account.myAccount")
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            spacing: 16
                            Rectangle {
                                implicitWidth: 56
                                implicitHeight: 56
                                radius: 10
                                color: AppTheme.primary
                                Accessible.ignored: true
                                Text {
                                    objectName: "avatarInitial"
                                    anchors.centerIn: parent
                                    text: account.initial
                                    color: AppTheme.onPrimary
                                    font.family: AppTheme.fonts[AppTheme.HeadlineMedium].family
                                    font.pixelSize: AppTheme.fonts[AppTheme.HeadlineMedium].pixelSize
                                    font.weight: Font.Bold
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                AppText {
                                    Layout.fillWidth: true
                                    role: AppTheme.TitleLarge
                                    text: account.fullName
                                    elide: Text.ElideRight
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    visible: account.staffNumber !== ""
                                    color: AppTheme.textMuted
                                    text: account.staffNumber
                                }
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 16
                            spacing: 8
                            InfoRow {
                                Layout.fillWidth: true
                                iconName: "phone"
                                label: account.t("register.phone")
                                value: account.phoneText
                            }
                            InfoRow {
                                Layout.fillWidth: true
                                iconName: "badge"
                                label: account.t("register.matricule")
                                value: account.staffNumberText
                            }
                            InfoRow {
                                Layout.fillWidth: true
                                iconName: "account_balance"
                                label: account.t("register.administration")
                                value: account.administrationText
                            }
                            InfoRow {
                                Layout.fillWidth: true
                                iconName: "place"
                                label: account.t("register.region")
                                value: account.regionText
                            }
                        }
                        ClayButton {
                            objectName: "editInfoButton"
                            Layout.fillWidth: true
                            Layout.topMargin: 16
                            variant: ClayButton.Ghost
                            expand: true
                            iconName: "edit"
                            text: account.t("account.editInfo")
                            onClicked: account.openProfile()
                        }
                    }

                    AccountSettingsCard {
                        Layout.fillWidth: true
                        account: account
                        onIntervalPickerRequested: intervalSheet.open()
                    }

                    AccountCard {
                        objectName: "communityCard"
                        Layout.fillWidth: true
                        visible: account.hasWhatsapp || account.hasTelegram
                        title: account.t("community.title")
                        AppText {
                            Layout.fillWidth: true
                            Layout.bottomMargin: 8
                            role: AppTheme.BodySmall
                            color: AppTheme.textMuted
                            text: account.t("community.subtitle")
                        }
                        MenuRow {
                            objectName: "whatsappRow"
                            Layout.fillWidth: true
                            visible: account.hasWhatsapp
                            iconName: "forum"
                            title: account.t("community.whatsapp")
                            subtitle: account.t("community.whatsappHint")
                            onClicked: account.openCommunity(AccountViewModel.WhatsApp)
                        }
                        MenuRow {
                            objectName: "telegramRow"
                            Layout.fillWidth: true
                            visible: account.hasTelegram
                            iconName: "send"
                            title: account.t("community.telegram")
                            subtitle: account.t("community.telegramHint")
                            onClicked: account.openCommunity(AccountViewModel.Telegram)
                        }
                    }

                    AccountCard {
                        Layout.fillWidth: true
                        title: account.t("account.help")
                        MenuRow {
                            Layout.fillWidth: true
                            iconName: "mail"
                            title: account.t("account.contactUs")
                            subtitle: account.contactAddress
                            onClicked: account.contact()
                        }
                    }

                    AccountCard {
                        Layout.fillWidth: true
                        title: account.t("legal.docs")
                        MenuRow {
                            Layout.fillWidth: true
                            iconName: "description"
                            title: account.termsTitle
                            onClicked: account.openLegal(LegalViewModel.TermsOfUse)
                        }
                        MenuRow {
                            Layout.fillWidth: true
                            iconName: "privacy_tip"
                            title: account.privacyTitle
                            onClicked: account.openLegal(LegalViewModel.PrivacyPolicy)
                        }
                    }

                    ProfileDataCard {
                        objectName: "profileDataCard"
                        Layout.fillWidth: true
                    }

                    AccountCard {
                        Layout.fillWidth: true
                        title: account.t("logout.section")
                        MenuRow {
                            objectName: "logoutRow"
                            Layout.fillWidth: true
                            enabled: !account.loggingOut
                            iconName: "logout"
                            title: account.t("logout.action")
                            subtitle: account.t("logout.hint")
                            onClicked: {
                                account.prepareLogout()
                                logoutDialog.open()
                            }
                        }
                    }

                    AccountCard {
                        Layout.fillWidth: true
                        title: account.t("delete.section")
                        MenuRow {
                            objectName: "deleteRow"
                            Layout.fillWidth: true
                            enabled: !account.deleting
                            danger: true
                            iconName: "person_remove"
                            title: account.t("delete.action")
                            subtitle: account.t("delete.hint")
                            onClicked: deleteDialog.open()
                        }
                    }
                }
            }
        }
    }

    IntervalSheet {
        id: intervalSheet
        account: account
    }
    VoiceSheet {
        id: voiceSheet
        account: account
    }
    ConfirmDialog {
        id: logoutDialog
        objectName: "logoutDialog"
        title: account.t("logout.title")
        message: account.t("logout.body")
        noText: account.t("common.cancel")
        yesText: account.t("logout.confirm")
        onAnswered: yes => { if (yes) account.confirmLogout() }
        AppText {
            objectName: "logoutPending"
            Layout.fillWidth: true
            visible: account.logoutPendingText !== ""
            role: AppTheme.BodySmall
            color: AppTheme.textMuted
            text: account.logoutPendingText
        }
    }
    DeleteRegistrationDialog {
        id: deleteDialog
        account: account
    }
}
