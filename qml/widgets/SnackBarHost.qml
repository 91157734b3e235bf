pragma ComponentBehavior: Bound
import QtQml
import QtQuick
import Quillora.App
import Quillora

// Shows the messages posted to SnackBar one at a time, floating above the bottom edge.
Item {
    id: host

    property string message

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    // Clear of the bottom navigation bar of narrow windows.
    anchors.bottomMargin: 84
    height: bubble.height
    z: 1000

    Connections {
        target: SnackBar
        function onMessageShown(text) {
            host.message = text
            ScreenReader.say(text)
            bubble.opacity = 1
            hideTimer.restart()
        }
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: bubble.opacity = 0
    }
    Rectangle {
        id: bubble
        objectName: "snackBar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(label.implicitWidth + 48, host.width - 32)
        height: label.implicitHeight + 28
        radius: 10
        opacity: 0
        visible: opacity > 0
        color: AppTheme.paletteDark ? AppTheme.surface : AppTheme.text
        border.width: AppTheme.paletteDark ? 1 : 0
        border.color: AppTheme.border
        // Said through the screen reader's notification; the bubble itself is not read twice.
        Accessible.ignored: true
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width - 80)
            text: host.message
            wrapMode: Text.Wrap
            color: AppTheme.paletteDark ? AppTheme.text : AppTheme.background
            font: AppTheme.fonts[AppTheme.BodyMedium]
            Accessible.ignored: true
        }
    }
}
