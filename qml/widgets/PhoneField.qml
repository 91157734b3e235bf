pragma ComponentBehavior: Bound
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

    FieldCaption {
        text: field.label
    }
    TextField {
        id: input
        objectName: "phoneInput"
        Layout.fillWidth: true
        inputMethodHints: Qt.ImhDialableCharactersOnly
        padding: 16
        color: AppTheme.text
        selectionColor: AppTheme.selectionFill
        selectedTextColor: AppTheme.text
        font: AppTheme.fonts[AppTheme.BodyLarge]
        Accessible.name: field.label
        Accessible.description: field.error
        onAccepted: field.accepted()
        background: Rectangle {
            radius: 10
            color: AppTheme.surface
            border.width: input.activeFocus || field.error !== "" ? 2 : 1
            border.color: field.error !== "" ? AppTheme.danger
                          : input.activeFocus ? AppTheme.focusRing : AppTheme.controlBorder
        }
    }
    FieldError {
        Layout.fillWidth: true
        text: field.error
        Accessible.ignored: true
    }
}
