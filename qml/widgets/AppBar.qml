import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The bar at the top of a page: an optional leading button, the title and the page's actions.
Rectangle {
    id: bar

    property string title
    property string leadingIcon
    property string leadingTooltip
    property bool showTopActions: true
    default property alias actions: trailing.data

    signal leadingTriggered()

    implicitHeight: 64
    color: AppTheme.background

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.leadingIcon !== "" ? 4 : 16
        spacing: 4
        IconButton {
            visible: bar.leadingIcon !== ""
            iconName: bar.leadingIcon
            tooltip: bar.leadingTooltip
            onClicked: bar.leadingTriggered()
        }
        Text {
            Layout.fillWidth: true
            text: bar.title
            color: AppTheme.text
            elide: Text.ElideRight
            font.family: AppTheme.serifFamily
            font.pixelSize: Math.round(21 * AppTheme.textScale)
            font.weight: Font.DemiBold
            lineHeight: 1.2
            Accessible.role: Accessible.Heading
        }
        RowLayout {
            id: trailing
            spacing: 0
        }
        TopActions {
            visible: bar.showTopActions
        }
    }
}
