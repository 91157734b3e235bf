pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// A small muted remark with its icon.
RowLayout {
    id: note

    property string iconName
    property string text

    spacing: 8

    Icon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 2
        name: note.iconName
        size: 16
        color: AppTheme.textMuted
    }
    AppText {
        Layout.fillWidth: true
        text: note.text
        color: AppTheme.textMuted
        lineHeight: 1.45
        role: AppTheme.LabelMedium
        font.weight: Font.Normal
    }
}
