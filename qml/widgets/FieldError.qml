pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// The message under a form field that failed its rule; takes no room while there is none. The
// field carries the same message as its description, so that it is heard with the field.
AppText {
    visible: text !== ""
    role: AppTheme.LabelMedium
    color: AppTheme.danger
    lineHeight: 1
}
