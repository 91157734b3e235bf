pragma ComponentBehavior: Bound
import QtQuick

// Something screen readers should say now without moving the focus (a summary of what went
// wrong, the page that just opened): a notification that appears with the message as its name.
// Screen readers speak a notification item as it shows; some ignore alert items. Nothing is drawn.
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
    Accessible.role: Accessible.Notification
    Accessible.name: message
}
