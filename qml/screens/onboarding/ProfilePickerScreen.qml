pragma ComponentBehavior: Bound
import QtCore
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Quillora.App
import Quillora

// "Who is learning today?": the learners registered on this computer, each opened after
// their phone number is typed again.
Rectangle {
    id: screen

    color: AppTheme.background

    ProfilePickerViewModel {
        id: picker
        objectName: "pickerModel"
        onSnackBar: message => SnackBar.show(message)
    }

    CenteredScroll {
        anchors.fill: parent
        maxWidth: 520

        ClayCard {
            width: parent.width
            inset: 32
            implicitHeight: column.implicitHeight + 64

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 0

                AppLogo {
                    Layout.alignment: Qt.AlignHCenter
                    size: 64
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    role: AppTheme.HeadlineSmall
                    text: Strings.t("profiles.title")
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    color: AppTheme.textMuted
                    text: Strings.t("profiles.intro")
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    spacing: 8
                    Repeater {
                        model: picker.profiles
                        delegate: ProfileRow {
                            required property int index
                            Layout.fillWidth: true
                            onTapped: phoneCheck.ask(index)
                        }
                    }
                }
                ClayButton {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    expand: true
                    variant: ClayButton.Secondary
                    text: Strings.t("profiles.add")
                    iconName: "person_add"
                    onClicked: picker.addLearner()
                }
                ClayButton {
                    objectName: "importProfileButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    expand: true
                    variant: ClayButton.Ghost
                    enabled: !picker.busy
                    text: Strings.t("import.action")
                    iconName: "file_upload"
                    onClicked: FileChooserSupport.usable ? importDialog.open()
                                                         : SnackBar.show(Strings.t("transfer.noChooser"))
                }
            }
        }
    }

    FileDialog {
        id: importDialog
        // Not the folder the application happened to start in.
        currentFolder: StandardPaths.writableLocation(StandardPaths.HomeLocation)
        title: Strings.t("import.chooseFile")
        fileMode: FileDialog.OpenFile
        nameFilters: [Strings.t("import.fileType") + " (*.quillora)"]
        onAccepted: picker.importFile(selectedFile)
    }
    PhoneCheckDialog {
        id: phoneCheck
        objectName: "phoneCheck"
        picker: picker
    }
}
