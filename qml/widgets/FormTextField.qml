pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// A labelled text field of a form, with its rule's message below. `next` is the item that takes
// the focus when the learner presses Enter; without one, Enter keeps the focus where it is.
// Screen readers hear the caption as the field's name and the message as its description.
ColumnLayout {
    id: field

    property string label
    property string error
    property alias text: input.text
    property alias placeholder: input.placeholderText
    property int inputMethodHints: Qt.ImhNone
    property Item next: null
    property alias input: input
    // The quieter caption of short forms: muted, smaller, a little further from the box.
    property bool mutedLabel: false

    // The value when the field took the focus, said with the field: Qt 6.4 does not answer the
    // line query Orca makes for a field's value (GetStringAtOffset), so it would say only the
    // name. Taken once on focus, not followed while typing, so that typing is not read back.
    property string valueOnFocus

    signal edited(string text)

    function forceActiveFocus() { input.forceActiveFocus() }

    spacing: mutedLabel ? 6 : 4

    FieldCaption {
        Layout.fillWidth: true
        text: field.label
        role: field.mutedLabel ? AppTheme.LabelMedium : AppTheme.FieldLabel
        color: field.mutedLabel ? AppTheme.textMuted : AppTheme.text
    }
    TextField {
        id: input
        Layout.fillWidth: true
        inputMethodHints: field.inputMethodHints
        padding: 16
        leftPadding: 16
        rightPadding: 16
        color: AppTheme.text
        placeholderTextColor: AppTheme.textMuted
        selectionColor: AppTheme.selectionFill
        selectedTextColor: AppTheme.text
        font: AppTheme.fonts[AppTheme.BodyLarge]
        Accessible.name: field.label
        Accessible.description: field.error !== "" ? field.error
                                : field.valueOnFocus !== "" ? field.valueOnFocus : input.placeholderText
        onActiveFocusChanged: field.valueOnFocus = input.activeFocus ? input.text : ""
        onTextEdited: field.edited(text)
        onAccepted: if (field.next) field.next.forceActiveFocus()
        background: Rectangle {
            radius: 10
            color: AppTheme.surface
            border.width: input.activeFocus || field.error !== "" ? 2 : 1
            border.color: field.error !== "" ? AppTheme.danger
                          : input.activeFocus ? AppTheme.focusRing : AppTheme.controlBorder
            // A field in error keeps its red border; the focus then shows as a ring around it,
            // so that the focused field never looks like its neighbours in error.
            FocusRing {
                objectName: "errorFocusRing"
                shown: input.activeFocus && field.error !== ""
                radius: 13
            }
        }
    }
    FieldError {
        Layout.fillWidth: true
        text: field.error
        // Heard with the field (its description), not as a line of its own.
        Accessible.ignored: true
    }
}
