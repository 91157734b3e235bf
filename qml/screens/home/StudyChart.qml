pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Study time per day over the last fourteen days, one bar a day, today's in the primary colour.
ClayCard {
    id: card

    required property DashboardViewModel model

    inset: 24
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                role: AppTheme.TitleMedium
                heading: true
                text: card.model.t("dashboard.studyTitle")
            }
            AppText {
                objectName: "studySummary"
                role: AppTheme.BodySmall
                color: AppTheme.textMuted
                text: card.model.studySummary
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 96
            Accessible.role: Accessible.Graphic
            Accessible.name: card.model.studySummary

            Row {
                id: bars
                anchors.fill: parent
                spacing: 6
                Repeater {
                    model: card.model.studyDays
                    Item {
                        id: day
                        required property string dayLabel
                        required property real fraction
                        required property bool today
                        required property string description

                        width: (bars.width - 13 * bars.spacing) / 14
                        height: bars.height
                        Accessible.role: Accessible.StaticText
                        Accessible.name: description

                        Rectangle {
                            anchors.bottom: dayText.top
                            anchors.bottomMargin: 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, 22)
                            // A day without study keeps a sliver, so that the fortnight reads as one.
                            height: Math.max(3, (parent.height - dayText.height - 4) * day.fraction)
                            radius: 4
                            color: day.today ? AppTheme.primary : day.fraction > 0 ? AppTheme.secondary : AppTheme.surfaceMuted
                        }
                        Text {
                            id: dayText
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: day.dayLabel
                            color: day.today ? AppTheme.text : AppTheme.textMuted
                            font: AppTheme.fonts[AppTheme.LabelSmall]
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
