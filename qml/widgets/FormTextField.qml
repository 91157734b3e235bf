import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// A labelled text field of a form, with its rule's message below. `next` is the item that takes
// the focus when the learner presses Enter; without one, Enter leaves the field.
ColumnLayout {
    id: field

    property string label
    property string error
    property alias text: input.text
    property alias placeholder: input.placeholderText
    property alias inputMethodHints: input.inputMethodHints
    property Item next: null
    property alias input: input
    // The quieter caption of short forms: muted, smaller, a little further from the box.
    property bool mutedLabel: false

    signal edited(string text)

    spacing: mutedLabel ? 6 : 4

    FieldCaption {
        Layout.fillWidth: true
        text: field.label
        color: field.mutedLabel ? AppTheme.textMuted : AppTheme.text
        font.pixelSize: Math.round((field.mutedLabel ? 13 : 14) * AppTheme.textScale)
        font.weight: field.mutedLabel ? Font.DemiBold : Font.Bold
    }
    TextField {
        id: input
        Layout.fillWidth: true
        padding: 16
        leftPadding: 16
        rightPadding: 16
        color: AppTheme.text
        placeholderTextColor: AppTheme.textMuted
        selectionColor: Qt.rgba(AppTheme.secondary.r, AppTheme.secondary.g, AppTheme.secondary.b, 0.25)
        selectedTextColor: AppTheme.text
        font.family: AppTheme.sansFamily
        font.pixelSize: Math.round(16 * AppTheme.textScale)
        Accessible.name: field.label
        onTextEdited: field.edited(text)
        onAccepted: field.next ? field.next.forceActiveFocus() : input.focus = false
        background: Rectangle {
            radius: 10
            color: AppTheme.surface
            border.width: input.activeFocus ? 2 : 1
            border.color: field.error !== "" ? AppTheme.danger : input.activeFocus ? AppTheme.secondary : AppTheme.border
        }
    }
    FieldError {
        Layout.fillWidth: true
        text: field.error
    }
}
