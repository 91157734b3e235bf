pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// A module's picture at a fixed aspect ratio, with its rounded frame and the stripe along the
// bottom; the placeholder with the module's initial when there is no usable picture, and a
// turning indicator while a web picture arrives. Decorative: the card or page names the module.
Item {
    id: image

    property string source
    property string title
    // 10 for thumbnails, 14 for cards.
    property real radius: 14
    property bool topOnly: false
    // Width ÷ height: 1, 16:9 or 32:9.
    property real aspectRatio: 16 / 9
    readonly property int shown: cover.shown

    implicitWidth: 320
    implicitHeight: width / aspectRatio
    Accessible.ignored: true

    CourseCover {
        id: cover
        objectName: "courseCover"
        anchors.fill: parent
        source: image.source
        title: image.title
        radius: image.radius
        topOnly: image.topOnly
    }
    Spinner {
        anchors.centerIn: parent
        // Centred on the picture, above the 3-pixel stripe.
        anchors.verticalCenterOffset: -1.5
        width: 28
        height: 28
        strokeWidth: 3
        color: "white"
        visible: cover.shown === CourseCover.Loading
    }
}
