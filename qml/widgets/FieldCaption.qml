import QtQuick
import Quillora.App

// The caption above a form field.
Text {
    color: AppTheme.text
    wrapMode: Text.Wrap
    font.family: AppTheme.sansFamily
    font.pixelSize: Math.round(14 * AppTheme.textScale)
    font.weight: Font.Bold
}
