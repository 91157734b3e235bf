pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Level, points, streak and the seven badges.
ClayCard {
    id: card

    required property DashboardViewModel model

    inset: 24
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Rectangle {
                implicitWidth: 52
                implicitHeight: 52
                radius: 10
                color: AppTheme.levelPlate
                border.width: 1
                border.color: AppTheme.accent
                Text {
                    anchors.centerIn: parent
                    text: card.model.level
                    color: AppTheme.levelNumber
                    font.family: AppTheme.fonts[AppTheme.HeadlineSmall].family
                    font.pixelSize: AppTheme.fonts[AppTheme.HeadlineSmall].pixelSize
                    font.weight: Font.Bold
                    Accessible.ignored: true
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText {
                    Layout.fillWidth: true
                    role: AppTheme.TitleMedium
                    text: card.model.levelText
                }
                AppText {
                    Layout.fillWidth: true
                    role: AppTheme.LabelMedium
                    color: AppTheme.textMuted
                    text: card.model.pointsText
                }
            }
            StreakBadge {
                days: card.model.streakDays
                label: card.model.streakText
            }
        }
        ClayProgressBar {
            Layout.fillWidth: true
            Layout.topMargin: 16
            percent: card.model.xpInLevel
            barHeight: 10
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: 4
            role: AppTheme.BodySmall
            color: AppTheme.textMuted
            text: card.model.toNextLevelText
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 16
            AppText {
                Layout.fillWidth: true
                role: AppTheme.TitleMedium
                heading: true
                text: card.model.t("rewards.badges")
            }
            AppText {
                role: AppTheme.BodySmall
                color: AppTheme.textMuted
                text: card.model.badgesEarnedText
            }
        }
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            Repeater {
                model: card.model.badges
                BadgeChip {}
            }
        }
    }
}
