pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App

// Text in one of the text roles, scaled by the learner's and the desktop's text size. Each part
// of the font is bound on its own so that a caller may still override one of them
// (`font.weight`). Screen readers read it as plain text, or as a heading when `heading` is set.
Text {
    property int role: AppTheme.BodyMedium
    property bool heading: false
    readonly property font roleFont: AppTheme.fonts[role]

    font.family: roleFont.family
    font.pixelSize: roleFont.pixelSize
    font.weight: roleFont.weight
    font.letterSpacing: roleFont.letterSpacing
    lineHeight: AppTheme.lineHeight(role)
    color: AppTheme.mutedRole(role) ? AppTheme.textMuted : AppTheme.text
    wrapMode: Text.Wrap
    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: text
}
