pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// A module's square picture stand-in: a book on a tinted square.
Rectangle {
    id: tile

    property real size: 52

    implicitWidth: size
    implicitHeight: size
    radius: 10
    color: AppTheme.primaryTint
    Accessible.ignored: true

    Icon {
        anchors.centerIn: parent
        name: "menu_book"
        size: 0.46 * tile.size
        color: AppTheme.primary
    }
}
