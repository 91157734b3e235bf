pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// A module's square picture stand-in: its first letter on a tinted square.
Rectangle {
    id: tile

    property string title
    property real size: 52

    implicitWidth: size
    implicitHeight: size
    radius: 10
    color: AppTheme.primaryTint
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: tile.title.length > 0 ? tile.title.charAt(0).toUpperCase() : ""
        color: AppTheme.primary
        font.family: AppTheme.fonts[AppTheme.HeadlineSmall].family
        font.pixelSize: AppTheme.fonts[AppTheme.HeadlineSmall].pixelSize
        font.weight: Font.Bold
    }
}
