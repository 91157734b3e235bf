pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// The application's logo, covering a rounded square of the given size.
Item {
    id: logo

    property real size: 64
    readonly property real cornerRadius: 0.23 * size

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RoundedImage {
        id: image
        anchors.fill: parent
        source: ":/assets/logo/app_logo.svg"
        radius: logo.cornerRadius
    }

    // Without the logo file, a monogram keeps the layout recognisable.
    Rectangle {
        anchors.fill: parent
        radius: logo.cornerRadius
        visible: !image.loaded
        color: AppTheme.primary
        Text {
            anchors.centerIn: parent
            text: "Q"
            color: AppTheme.onPrimary
            font.family: AppTheme.serifFamily
            font.pixelSize: logo.size * 0.55
            font.weight: Font.DemiBold
        }
    }
}
