pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Shown when a profile could not be opened: what went wrong, and a button to try again.
Rectangle {
    id: screen

    property string errorKey: AppScope.startupErrorKey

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
                    objectName: "startupErrorMessage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.textMuted
                    text: Strings.t(screen.errorKey)
                }
                // The technical detail is for support staff: it is in the log, in no language the
                // learner has to read.
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    role: AppTheme.BodySmall
                    color: AppTheme.textMuted
                    text: Strings.t("error.startupLog")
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
