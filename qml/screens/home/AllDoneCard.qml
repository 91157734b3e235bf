pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Every enrolled module is complete.
ClayCard {
    id: card

    property string title
    property string hint

    inset: 24
    implicitHeight: row.implicitHeight + 48

    RowLayout {
        id: row
        width: parent.width
        spacing: 16
        RoundIcon {
            iconName: "emoji_events"
            tone: AppTheme.success
            tint: AppTheme.successTint
            size: 44
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                Layout.fillWidth: true
                role: AppTheme.TitleMedium
                heading: true
                text: card.title
            }
            AppText {
                Layout.fillWidth: true
                color: AppTheme.textMuted
                text: card.hint
            }
        }
    }
}
