pragma ComponentBehavior: Bound
import QtCore
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Quillora.App
import Quillora

// The account screen's card about the learner's data on this computer: the backups, each of
// which may be restored after a confirmation, and the export of the profile to a file.
AccountCard {
    id: card

    title: profileData.t("backups.section")

    ProfileDataViewModel {
        id: profileData
        objectName: "profileDataModel"
        onSnackBar: message => SnackBar.show(message)
    }

    AppText {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        role: AppTheme.BodySmall
        color: AppTheme.textMuted
        text: profileData.t("backups.intro")
    }
    AppText {
        objectName: "noBackups"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        visible: !profileData.hasBackups
        text: profileData.t("backups.none")
    }
    Repeater {
        model: profileData.backups
        delegate: RowLayout {
            id: backupRow
            required property int index
            required property string dateText
            required property string sizeText
            required property string accessibleName
            required property string restoreName

            Layout.fillWidth: true
            Layout.bottomMargin: 4
            spacing: 16

            Icon {
                name: "history"
                size: 20
                color: AppTheme.secondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Accessible.role: Accessible.StaticText
                Accessible.name: backupRow.accessibleName
                Text {
                    Layout.fillWidth: true
                    text: backupRow.dateText
                    color: AppTheme.text
                    font: AppTheme.fonts[AppTheme.TitleSmall]
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: backupRow.sizeText
                    color: AppTheme.textMuted
                    font: AppTheme.fonts[AppTheme.BodySmall]
                    Accessible.ignored: true
                }
            }
            ClayButton {
                objectName: "restoreBackup" + backupRow.index
                variant: ClayButton.Ghost
                enabled: !profileData.busy
                iconName: "restore"
                text: profileData.t("backups.restore")
                Accessible.name: backupRow.restoreName
                onClicked: restoreDialog.ask(backupRow.index)
            }
        }
    }
    MenuRow {
        objectName: "exportRow"
        Layout.fillWidth: true
        Layout.topMargin: 8
        enabled: !profileData.busy
        iconName: "save_alt"
        title: profileData.t("export.action")
        subtitle: profileData.t("export.hint")
        onClicked: FileChooserSupport.usable ? folderDialog.open()
                                             : SnackBar.show(profileData.t("transfer.noChooser"))
    }

    ConfirmDialog {
        id: restoreDialog
        objectName: "restoreDialog"

        property int chosen: -1
        function ask(index) {
            restoreDialog.chosen = index
            restoreDialog.message = profileData.restoreQuestion(index)
            restoreDialog.open()
        }

        title: profileData.t("backups.confirmTitle")
        noText: profileData.t("common.cancel")
        yesText: profileData.t("backups.confirm")
        onAnswered: yes => { if (yes) profileData.restore(restoreDialog.chosen) }
    }
    FolderDialog {
        id: folderDialog
        // Not the folder the application happened to start in.
        currentFolder: StandardPaths.writableLocation(StandardPaths.HomeLocation)
        title: profileData.t("export.chooseFolder")
        onAccepted: profileData.exportTo(selectedFolder)
    }
    Connections {
        target: AppScope
        function onSessionChanged() { profileData.load() }
    }
}
