pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// What deleting the registration erases and keeps; yes deletes, on the server first.
ConfirmDialog {
    id: dialog

    required property AccountViewModel account

    objectName: "deleteDialog"
    title: account.t("delete.title")
    message: account.t("delete.intro")
    noText: account.t("delete.cancel")
    yesText: account.t("delete.confirm")
    danger: true
    onAnswered: yes => { if (yes) account.confirmDelete() }

    Repeater {
        model: ["delete.item1", "delete.item2", "delete.item3", "delete.item4", "delete.item5"]
        RowLayout {
            id: bullet
            required property string modelData
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.alignment: Qt.AlignTop
                text: "•  "
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.BodyMedium]
                Accessible.ignored: true
            }
            AppText {
                Layout.fillWidth: true
                text: dialog.account.t(bullet.modelData)
            }
        }
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 8
        role: AppTheme.BodySmall
        color: AppTheme.textMuted
        text: dialog.account.t("delete.kept")
    }
    AppText {
        Layout.fillWidth: true
        role: AppTheme.BodySmall
        color: AppTheme.textMuted
        text: dialog.account.t("delete.needNetwork")
    }
}
