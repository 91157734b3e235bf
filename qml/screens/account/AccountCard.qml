pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One card of the account screen: a section title over the card's own content.
ClayCard {
    id: card

    property string title
    default property alias cardContent: column.data

    inset: 24
    implicitHeight: outer.implicitHeight + 48

    // Set through the card's own content: this file's children go to `cardContent`.
    content: ColumnLayout {
        id: outer
        width: parent.width
        spacing: 8
        AppText {
            Layout.fillWidth: true
            role: AppTheme.TitleMedium
            heading: true
            font.family: AppTheme.serifFamily
            font.weight: Font.Bold
            text: card.title
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 0
        }
    }
}
