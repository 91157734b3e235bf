pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// The search box above a long list: a magnifier, the hint while empty, and a button that clears
// what was typed. The caller keeps the text in its model (`textEdited`, `cleared`).
TextField {
    id: field

    property string hint

    signal cleared()

    placeholderText: hint
    placeholderTextColor: AppTheme.textMuted
    color: AppTheme.text
    leftPadding: 44
    rightPadding: 44
    topPadding: 12
    bottomPadding: 12
    font: AppTheme.fonts[AppTheme.BodyLarge]
    inputMethodHints: Qt.ImhNoPredictiveText
    Accessible.name: hint
    Accessible.searchEdit: true
    background: Rectangle {
        radius: 10
        color: AppTheme.surfaceMuted
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppTheme.focusRing : AppTheme.controlBorder
    }
    Icon {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 22
        color: AppTheme.textMuted
    }
    IconButton {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        visible: field.text !== ""
        iconName: "close"
        iconSize: 20
        iconColor: AppTheme.textMuted
        accessibleName: Strings.t("a11y.clearSearch")
        onClicked: {
            field.cleared()
            field.forceActiveFocus()
        }
    }
}
