pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// Gives the keyboard focus back to the control that had it when a dialog or sheet opened, as soon
// as the popup starts closing. Given back only once the popup is closed, the focus would first fall
// on the bare window, which screen readers announce before the control.
QtObject {
    id: keeper

    required property T.Popup popup
    property Item opener

    readonly property Connections watch: Connections {
        target: keeper.popup
        function onAboutToShow() {
            const window = keeper.popup.parent ? keeper.popup.parent.Window.window : null
            keeper.opener = window ? window.activeFocusItem : null
        }
        function onAboutToHide() {
            const opener = keeper.opener
            keeper.opener = null
            if (opener && opener.visible && opener.enabled)
                opener.forceActiveFocus()
        }
    }
}
