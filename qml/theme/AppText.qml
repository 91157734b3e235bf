import QtQuick
import Quillora.App

// Text in one of the ten roles, scaled by the learner's text scale.
Text {
    property int role: AppTheme.BodyMedium

    font: AppTheme.fonts[role]
    lineHeight: AppTheme.lineHeight(role)
    color: AppTheme.mutedRole(role) ? AppTheme.textMuted : AppTheme.text
    wrapMode: Text.Wrap
}
