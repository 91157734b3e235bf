pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// The sync button of the top bar: pending count as a badge, a spinner while any run goes on. It is
// one button for the keyboard and for screen readers, named "Sync" and described by its state
// (the tooltip's text); it stays enabled during a run, so that the focus stays on it, and a press
// then does nothing.
AbstractButton {
    id: indicator

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: Strings.t("sync.action")
    Accessible.description: model.statusText
        + (model.badgeVisible ? " (" + model.badgeText + ")" : "")
    Accessible.onPressAction: model.tap()
    Keys.onReturnPressed: model.tap()
    Keys.onEnterPressed: model.tap()
    onClicked: model.tap()

    ToolTip.visible: hovered || visualFocus
    ToolTip.text: model.statusText
    ToolTip.delay: hovered ? 600 : 1500
    // The keyboard focus shows the tip later than the pointer does (a page that opens with the focus
    // on a button does not cover its title at once), and the tip goes away by itself rather than
    // stay over the page as it scrolls.
    ToolTip.timeout: 5000

    SyncIndicatorModel {
        id: model
        objectName: "syncIndicatorModel"
        onFinished: (ok, message) => SnackBar.show(message)
    }

    background: Rectangle {
        radius: width / 2
        color: indicator.pressed ? AppTheme.pressedFill : indicator.hovered ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: indicator.visualFocus
            gap: 0
            radius: width / 2
        }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            visible: !model.busy && AppTheme.iconFamily !== ""
            name: "sync"
            size: 22
            color: AppTheme.text
        }
        Spinner {
            anchors.centerIn: parent
            width: 20
            height: 20
            strokeWidth: 2.4
            visible: model.busy
            // The button's description already says that a run is going on.
            Accessible.ignored: true
        }
    }
    Rectangle {
        visible: model.badgeVisible
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 6
        anchors.rightMargin: 6
        height: Math.max(16, count.implicitHeight + 2)
        width: Math.max(height, count.implicitWidth + 8)
        radius: height / 2
        color: AppTheme.primary
        Text {
            id: count
            anchors.centerIn: parent
            text: model.badgeText
            color: AppTheme.onPrimary
            font: AppTheme.fonts[AppTheme.Counter]
            Accessible.ignored: true
        }
    }
}
