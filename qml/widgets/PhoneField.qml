import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// A labelled text field for a phone number, with its error line below.
ColumnLayout {
    id: field

    property string label
    property string error
    property alias text: input.text

    signal accepted()

    function forceActiveFocus() { input.forceActiveFocus() }

    spacing: 4

    Text {
        text: field.label
        color: AppTheme.text
        font.family: AppTheme.sansFamily
        font.pixelSize: Math.round(14 * AppTheme.textScale)
        font.weight: Font.Bold
    }
    TextField {
        id: input
        objectName: "phoneInput"
        Layout.fillWidth: true
        inputMethodHints: Qt.ImhDialableCharactersOnly
        padding: 16
        color: AppTheme.text
        selectionColor: Qt.rgba(AppTheme.secondary.r, AppTheme.secondary.g, AppTheme.secondary.b, 0.25)
        selectedTextColor: AppTheme.text
        font.family: AppTheme.sansFamily
        font.pixelSize: Math.round(16 * AppTheme.textScale)
        Accessible.name: field.label
        onAccepted: field.accepted()
        background: Rectangle {
            radius: 10
            color: AppTheme.surface
            border.width: input.activeFocus ? 2 : 1
            border.color: field.error !== "" ? AppTheme.danger : input.activeFocus ? AppTheme.secondary : AppTheme.border
        }
    }
    Text {
        Layout.fillWidth: true
        visible: field.error !== ""
        text: field.error
        wrapMode: Text.Wrap
        color: AppTheme.danger
        font.family: AppTheme.sansFamily
        font.pixelSize: Math.round(12 * AppTheme.textScale)
    }
}
