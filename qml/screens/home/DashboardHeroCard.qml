pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The greeting with the overall progress, as a bar and as a ring.
ClayCard {
    id: card

    required property DashboardViewModel model

    inset: 0
    implicitHeight: row.implicitHeight + 64 + stripe.height

    RowLayout {
        id: row
        x: 32
        y: 32
        width: parent.width - 64
        spacing: 24
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            AppText {
                objectName: "greeting"
                Layout.fillWidth: true
                role: AppTheme.HeadlineMedium
                heading: true
                text: card.model.greeting
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 4
                color: AppTheme.textMuted
                text: card.model.t("dashboard.subtitle")
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 24
                role: AppTheme.LabelSmall
                color: AppTheme.textMuted
                font.weight: Font.Bold
                font.letterSpacing: 0.3
                text: card.model.t("dashboard.overall")
            }
            ClayProgressBar {
                Layout.fillWidth: true
                Layout.topMargin: 8
                percent: card.model.averageProgress
                barHeight: 12
            }
        }
        ProgressRing {
            percent: card.model.averageProgress
        }
    }
    FlagStripe {
        id: stripe
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Inside the card's rounded corners.
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.bottomMargin: 1
    }
}
