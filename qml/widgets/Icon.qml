pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// One glyph of the icon font, named by its ligature ("home", "sync", "wifi_off"…). Icons are
// drawn at a size in pixels given by their place, not as text, and screen readers skip them.
Text {
    property string name
    property real size: 24

    text: name
    visible: AppTheme.iconFamily !== ""
    font.family: AppTheme.iconFamily
    font.pixelSize: size
    color: AppTheme.text
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    Accessible.ignored: true
}
