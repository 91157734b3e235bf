import QtQuick
import Quillora.App

// Text in one of the ten roles, scaled by the learner's text scale. Each part of the font is
// bound on its own so that a caller may still override one of them (`font.weight`).
Text {
    property int role: AppTheme.BodyMedium
    readonly property font roleFont: AppTheme.fonts[role]

    font.family: roleFont.family
    font.pixelSize: roleFont.pixelSize
    font.weight: roleFont.weight
    font.letterSpacing: roleFont.letterSpacing
    lineHeight: AppTheme.lineHeight(role)
    color: AppTheme.mutedRole(role) ? AppTheme.textMuted : AppTheme.text
    wrapMode: Text.Wrap
}
