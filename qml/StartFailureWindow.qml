pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Tells why the application did not start (another window serves the same folder), then quits.
ApplicationWindow {
    id: window

    required property string message
    // No profile is open yet: the platform's language.
    required property string lang

    width: 520
    height: 260
    visible: true
    title: Strings.text(window.lang, "app.title")
    color: AppTheme.background

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 20
        AppText {
            Layout.fillWidth: true
            text: window.message
        }
        ClayButton {
            Layout.alignment: Qt.AlignRight
            text: Strings.text(window.lang, "common.ok")
            onClicked: Qt.quit()
        }
    }
}
