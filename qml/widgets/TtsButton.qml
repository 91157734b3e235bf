pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// "Listen": reads the text aloud in the interface language with the learner's voice and rate;
// pressed again, it stops.
AbstractButton {
    id: button

    property alias readText: speech.text
    readonly property alias speaking: speech.speaking
    readonly property color tint: speech.speaking ? AppTheme.primary : AppTheme.secondary

    implicitWidth: row.implicitWidth + 28
    implicitHeight: Math.max(40, row.implicitHeight + 16)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: speech.label
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: speech.toggle()
    Keys.onReturnPressed: speech.toggle()
    Keys.onEnterPressed: speech.toggle()
    onClicked: speech.toggle()

    TtsButtonModel {
        id: speech
        objectName: "ttsButtonModel"
        onSnackBar: message => SnackBar.show(message)
    }

    background: Rectangle {
        radius: height / 2
        color: speech.speaking ? AppTheme.primaryTint : AppTheme.secondaryTint
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.pressed ? AppTheme.pressedFill : button.hovered ? AppTheme.hoverFill : "transparent"
        }
        FocusRing {
            shown: button.visualFocus
            radius: height / 2
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon {
                name: speech.speaking ? "stop" : "volume_up"
                size: 18
                color: button.tint
            }
            Text {
                text: button.text
                color: button.tint
                font.family: AppTheme.sansFamily
                font.pixelSize: AppTheme.fonts[AppTheme.LabelLarge].pixelSize
                font.weight: Font.Bold
            }
        }
    }
}
