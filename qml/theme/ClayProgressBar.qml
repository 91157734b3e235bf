pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// A percentage bar: gold once complete, announced as "45%".
Item {
    id: bar

    property int percent: 0
    property real barHeight: 10

    implicitHeight: barHeight
    implicitWidth: 120
    Accessible.role: Accessible.ProgressBar
    Accessible.name: AppTheme.percentLabel(percent)

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: AppTheme.surfaceMuted
        clip: true

        Rectangle {
            height: parent.height
            width: parent.width * AppTheme.progressFraction(bar.percent)
            radius: height / 2
            color: AppTheme.progressComplete(bar.percent) ? AppTheme.accent : AppTheme.primary
            Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
        }
    }
}
