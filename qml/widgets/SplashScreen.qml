pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Shown while the application opens a profile.
Rectangle {
    id: splash

    property string title: Strings.t("app.title")

    color: AppTheme.background

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 20
        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            size: 128
        }
        AppText {
            Layout.alignment: Qt.AlignHCenter
            role: AppTheme.DisplaySmall
            text: splash.title
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            strokeWidth: 3
        }
    }
}
