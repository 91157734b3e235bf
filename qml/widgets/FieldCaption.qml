pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// The caption above a form field. Screen readers hear it as the field's name, so the caption
// itself is not read a second time.
AppText {
    role: AppTheme.FieldLabel
    lineHeight: 1
    Accessible.ignored: true
}
