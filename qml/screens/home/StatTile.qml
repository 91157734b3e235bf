pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One statistic of the dashboard: a tinted icon, the value and its label.
ClayCard {
    id: tile

    required property string label
    required property string value
    required property string iconName
    required property int tone

    readonly property color toneColor: tone === DashboardRows.Secondary ? AppTheme.secondary
                                     : tone === DashboardRows.Accent ? AppTheme.accent
                                     : tone === DashboardRows.Success ? AppTheme.success : AppTheme.primary
    readonly property color toneTint: tone === DashboardRows.Secondary ? AppTheme.secondaryTint
                                    : tone === DashboardRows.Accent ? AppTheme.accentTint
                                    : tone === DashboardRows.Success ? AppTheme.successTint : AppTheme.primaryTint

    inset: 16
    implicitHeight: row.implicitHeight + 32
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label

    RowLayout {
        id: row
        width: parent.width
        spacing: 16
        RoundIcon {
            iconName: tile.iconName
            tone: tile.toneColor
            tint: tile.toneTint
            size: Math.round(40 * AppTheme.textScale)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: tile.value
                color: AppTheme.text
                font.family: AppTheme.fonts[AppTheme.HeadlineSmall].family
                font.pixelSize: AppTheme.fonts[AppTheme.HeadlineSmall].pixelSize
                font.weight: Font.Bold
                lineHeight: 1.1
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: tile.label
                color: AppTheme.textMuted
                font: AppTheme.fonts[AppTheme.LabelMedium]
                wrapMode: Text.Wrap
            }
        }
    }
}
