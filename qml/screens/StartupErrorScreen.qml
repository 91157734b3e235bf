pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Shown when a profile could not be opened: what went wrong, and a button to try again.
Rectangle {
    id: screen

    property string error: AppScope.startupError

    signal retryRequested()

    color: AppTheme.background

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
                spacing: 12
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "cloud_off"
                    size: 48
                    color: AppTheme.danger
                }
                AppText {
                    Layout.fillWidth: true
                    role: AppTheme.HeadlineSmall
                    horizontalAlignment: Text.AlignHCenter
                    text: Strings.t("error.title")
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.textMuted
                    text: Strings.t("error.startup")
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: screen.error !== ""
                    implicitHeight: details.implicitHeight + 24
                    radius: 10
                    color: AppTheme.surfaceMuted
                    border.width: 1
                    border.color: AppTheme.border
                    TextEdit {
                        id: details
                        anchors.fill: parent
                        anchors.margins: 12
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        text: screen.error
                        color: AppTheme.text
                        selectionColor: AppTheme.selectionFill
                        selectedTextColor: AppTheme.text
                        font.family: "monospace"
                        font.pixelSize: AppTheme.fonts[AppTheme.BodySmall].pixelSize
                    }
                }
                ClayButton {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    text: Strings.t("common.retry")
                    iconName: "refresh"
                    onClicked: screen.retryRequested()
                }
            }
        }
    }
}
