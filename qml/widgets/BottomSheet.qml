import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A panel that rises from the bottom edge, with a title and content of the caller's.
Drawer {
    id: sheet

    property string title
    default property alias content: body.data

    edge: Qt.BottomEdge
    width: parent ? parent.width : 640
    height: Math.min(body.implicitHeight + header.implicitHeight + 48, (parent ? parent.height : 800) * 0.85)
    modal: true
    interactive: true

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    background: Rectangle {
        color: AppTheme.surface
        radius: 18
        border.width: 1
        border.color: AppTheme.border
        Rectangle {
            // Squares off the lower corners, which sit on the window's edge.
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: AppTheme.surface
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.topMargin: 10
        width: Math.min(640, sheet.width - 32)
        spacing: 12
        Rectangle {
            id: header
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 4
            radius: 2
            color: AppTheme.border
        }
        AppText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 640
            Layout.fillWidth: true
            visible: sheet.title !== ""
            text: sheet.title
            role: AppTheme.TitleLarge
        }
        ColumnLayout {
            id: body
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.fillHeight: true
        }
    }
}
