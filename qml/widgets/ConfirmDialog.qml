import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A question that closes with yes or no; dismissing it (Escape, a click outside) means no.
Dialog {
    id: dialog

    property string message
    property string yesText
    property string noText
    default property alias extraContent: extra.data

    signal answered(bool yes)

    modal: true
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(480, (parent ? parent.width : 480) - 48)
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
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    header: AppText {
        visible: dialog.title !== ""
        text: dialog.title
        role: AppTheme.TitleLarge
        padding: 24
        bottomPadding: 0
    }
    contentItem: ColumnLayout {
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
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextLinkButton {
            text: dialog.noText
            onClicked: dialog.reject()
        }
        ClayButton {
            text: dialog.yesText
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            onClicked: dialog.accept()
        }
    }
}
