import QtQuick
import Quillora.App

// The message under a form field that failed its rule; takes no room while there is none.
Text {
    visible: text !== ""
    color: AppTheme.danger
    wrapMode: Text.Wrap
    font.family: AppTheme.sansFamily
    font.pixelSize: Math.round(13 * AppTheme.textScale)
    font.weight: Font.DemiBold
}
