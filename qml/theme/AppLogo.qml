import QtQuick
import Qt5Compat.GraphicalEffects
import Quillora.App

// The application's logo, covering a rounded square of the given size.
Item {
    id: logo

    property real size: 64
    readonly property real cornerRadius: 0.23 * size

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        visible: false
        source: "qrc:/assets/logo/app_logo.png"
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: logo.size * 2
        sourceSize.height: logo.size * 2
        smooth: true
        mipmap: true
    }
    Rectangle {
        id: roundedSquare
        anchors.fill: parent
        radius: logo.cornerRadius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        visible: image.status === Image.Ready
        source: image
        maskSource: roundedSquare
    }

    // Until the logo file is bundled, a monogram keeps the layout recognisable.
    Rectangle {
        anchors.fill: parent
        radius: logo.cornerRadius
        visible: image.status !== Image.Ready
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
