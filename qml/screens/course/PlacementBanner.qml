pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// A tinted box with a compass: the placement recommendation, or the prompt to take the test with
// its button.
Rectangle {
    id: banner

    property string message
    property string buttonText

    signal buttonClicked()

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: AppTheme.primaryTint

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignTop
                name: "explore"
                size: 22
                color: AppTheme.primary
            }
            AppText {
                objectName: "placementBannerText"
                Layout.fillWidth: true
                text: banner.message
                lineHeight: 1.4
            }
        }
        ClayButton {
            objectName: "placementBannerButton"
            visible: banner.buttonText !== ""
            text: banner.buttonText
            iconName: "explore"
            onClicked: banner.buttonClicked()
        }
    }
}
