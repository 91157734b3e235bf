pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// Gives the keyboard focus back to the control that had it when a dialog or sheet opened. Qt drops
// the popup's focus on the bare window as the popup starts closing (screen readers announce that
// before the control), so the popup's own answers call `giveBack()` just before they close it;
// any other way of closing gives it back as the closing starts.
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
        function onAboutToHide() { keeper.giveBack() }
    }

    function giveBack() {
        const opener = keeper.opener
        keeper.opener = null
        if (opener && opener.visible && opener.enabled)
            opener.forceActiveFocus()
    }
}
