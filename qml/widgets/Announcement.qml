pragma ComponentBehavior: Bound
import QtQuick

// Something screen readers should say now without moving the focus (a summary of what went
// wrong): an alert that appears with the message as its name. Nothing is drawn.
Item {
    id: announcement

    property string message

    function announce(text) {
        announcement.visible = false
        announcement.message = text
        announcement.visible = text !== ""
    }

    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
}
