import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// The sync button of the top bar: pending count as a badge, a spinner while a run goes on.
Item {
    id: indicator

    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: Strings.t("sync.action")

    SyncIndicatorModel {
        id: model
        objectName: "syncIndicatorModel"
        onFinished: ok => SnackBar.show(Strings.t(ok ? "sync.done" : "sync.failed"))
    }

    IconButton {
        id: button
        anchors.fill: parent
        enabled: !model.busy
        iconName: model.busy ? "" : "sync"
        iconSize: 22
        tooltip: Strings.t(model.tooltipKey)
        Accessible.ignored: true
        onClicked: model.tap()
    }
    Spinner {
        anchors.centerIn: parent
        width: 20
        height: 20
        strokeWidth: 2.4
        visible: model.busy
    }
    Rectangle {
        visible: model.badgeVisible
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 6
        anchors.rightMargin: 6
        height: 16
        width: Math.max(16, count.implicitWidth + 8)
        radius: height / 2
        color: AppTheme.primary
        Text {
            id: count
            anchors.centerIn: parent
            text: model.badgeText
            color: AppTheme.onPrimary
            font.family: AppTheme.sansFamily
            font.pixelSize: 10
            font.weight: Font.Bold
        }
    }
}
