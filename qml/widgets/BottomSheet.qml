pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A panel that rises from the bottom edge, with a title and content of the caller's, at most 70 %
// of the window high; content taller than that scrolls, so that every choice stays in reach at
// the largest text size. Screen readers meet a modal dialog named by the title; Escape closes it.
Drawer {
    id: sheet

    property string title
    // True when the content ends with a list that scrolls by itself: the content then fills the
    // room left and the list takes what its column leaves over.
    property bool listContent: false
    default property alias content: body.data

    edge: Qt.BottomEdge
    // The window's size, whatever item declares the sheet.
    width: T.Overlay.overlay ? T.Overlay.overlay.width : 640
    height: Math.min(body.implicitHeight + header.implicitHeight + titleText.implicitHeight + 60,
                     (T.Overlay.overlay ? T.Overlay.overlay.height : 800) * 0.7)
    modal: true
    interactive: true
    // Keyboard and screen-reader users land in the sheet: on what the sheet focuses itself, or
    // else on its first choice.
    focus: true
    onOpened: Qt.callLater(sheet.focusFirstChoice)
    readonly property FocusReturn focusReturn: FocusReturn { popup: sheet }
    function holds(item) {
        for (let p = item; p; p = p.parent) {
            if (p === body)
                return true
        }
        return false
    }
    function focusFirstChoice() {
        const window = body.Window.window
        if (window && sheet.holds(window.activeFocusItem))
            return
        const first = body.nextItemInFocusChain(true)
        if (sheet.holds(first))
            first.forceActiveFocus(Qt.TabFocusReason)
    }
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
        Flickable {
            id: scroller
            objectName: "sheetScroller"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.fillHeight: true
            implicitHeight: body.implicitHeight
            contentWidth: width
            contentHeight: sheet.listContent ? height : body.implicitHeight
            interactive: contentHeight > height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}
            ColumnLayout {
                id: body
                width: scroller.width
                height: sheet.listContent ? scroller.height : implicitHeight
            }
        }
    }
    RevealFocus {
        flickable: scroller
    }
}
