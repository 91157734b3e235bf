pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A question that closes with yes or no; dismissing it (Escape, a click outside) means no. Its
// content scrolls when the window is too small for it, so that the buttons always show; the
// danger form draws the yes button in red, for an answer that destroys.
Dialog {
    id: dialog

    property string message
    property string yesText
    property string noText
    // When false, the yes button only reports the press, so that the caller may check first.
    property bool yesCloses: true
    property bool danger: false
    default property alias extraContent: extra.data

    signal answered(bool yes)
    signal yesPressed()

    modal: true
    // Keyboard and screen-reader users land in the dialog, on its first field, or else on the
    // answer that destroys nothing.
    focus: true
    readonly property FocusReturn focusReturn: FocusReturn { popup: dialog }
    onOpened: {
        const first = column.nextItemInFocusChain(true)
        if (first && dialog.holdsField(first))
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            (dialog.danger && noButton.visible ? noButton : yesButton).forceActiveFocus(Qt.TabFocusReason)
    }
    function answerNo() {
        dialog.focusReturn.giveBack()
        dialog.reject()
    }
    function holdsField(item) {
        for (let p = item; p; p = p.parent) {
            if (p === extra)
                return true
        }
        return false
    }
    anchors.centerIn: T.Overlay.overlay
    // Sized against the window it is centred in, not the item that declares it, which may be a
    // small card or not laid out yet.
    width: Math.min(480, (T.Overlay.overlay ? T.Overlay.overlay.width : 528) - 48)
    height: Math.min(implicitHeight, (T.Overlay.overlay ? T.Overlay.overlay.height : 648) - 48)
    padding: 24
    topPadding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAccepted: answered(true)
    onRejected: answered(false)

    background: Rectangle {
        radius: 14
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
    }
    T.Overlay.modal: Rectangle { color: AppTheme.scrim }

    header: AppText {
        visible: dialog.title !== ""
        text: dialog.title
        role: AppTheme.TitleLarge
        heading: true
        padding: 24
        bottomPadding: 0
    }
    contentItem: Flickable {
        id: scroller
        objectName: "dialogScroller"
        // Escape answers no like the no button, the focus given back first.
        Keys.onEscapePressed: dialog.answerNo()
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar {}
        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 8
            AppText {
                Layout.fillWidth: true
                visible: dialog.message !== ""
                text: dialog.message
                color: AppTheme.textMuted
            }
            ColumnLayout {
                id: extra
                Layout.fillWidth: true
                spacing: 8
            }
        }
        RevealFocus {
            flickable: scroller
        }
    }
    footer: Item {
        implicitHeight: buttons.implicitHeight + 20
        Keys.onEscapePressed: dialog.answerNo()
        RowLayout {
            id: buttons
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 20
            spacing: 8
            Item { Layout.fillWidth: true }
            TextLinkButton {
                id: noButton
                objectName: "dialogNoButton"
                // A notice has one answer only.
                visible: dialog.noText !== ""
                text: dialog.noText
                onClicked: dialog.answerNo()
            }
            ClayButton {
                id: yesButton
                objectName: "dialogYesButton"
                variant: dialog.danger ? ClayButton.Danger : ClayButton.Primary
                text: dialog.yesText
                onClicked: {
                    dialog.yesPressed()
                    if (dialog.yesCloses) {
                        dialog.focusReturn.giveBack()
                        dialog.accept()
                    }
                }
            }
        }
    }
}
