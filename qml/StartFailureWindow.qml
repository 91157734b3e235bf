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

    width: 520
    height: 260
    visible: true
    title: "Quillora"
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
            text: "OK"
            onClicked: Qt.quit()
        }
    }
}
