pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A panel that rises from the bottom edge, with a title and content of the caller's. Screen
// readers meet a modal dialog named by the title; Escape closes it.
Drawer {
    id: sheet

    property string title
    default property alias content: body.data

    edge: Qt.BottomEdge
    width: parent ? parent.width : 640
    height: Math.min(body.implicitHeight + header.implicitHeight + titleText.implicitHeight + 60,
                     (parent ? parent.height : 800) * 0.85)
    modal: true
    interactive: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle { color: AppTheme.scrim }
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

    // The panel itself is what screen readers see as the dialog.
    function nameForScreenReaders() {
        const panel = sheet.contentItem ? sheet.contentItem.parent : null
        if (panel)
            panel.Accessible.name = sheet.title
    }
    onTitleChanged: nameForScreenReaders()
    onAboutToShow: nameForScreenReaders()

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
            color: AppTheme.controlBorder
        }
        AppText {
            id: titleText
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 640
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            visible: sheet.title !== ""
            text: sheet.title
            role: AppTheme.SerifTitle
            font.weight: Font.Bold
            lineHeight: 1
            heading: true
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
