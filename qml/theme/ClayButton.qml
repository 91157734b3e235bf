pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The application's button: primary, secondary, ghost or danger (an action that destroys), pressed
// in slightly while held.
AbstractButton {
    id: button

    enum Variant { Primary, Secondary, Ghost, Danger }

    property int variant: ClayButton.Primary
    property string iconName
    property bool expand: false

    readonly property bool filled: variant !== ClayButton.Ghost
    // On the danger red as on the primary colour: light text on the light theme's dark red, dark
    // text on the dark theme's light red.
    readonly property color foreground: variant === ClayButton.Primary || variant === ClayButton.Danger
                                        ? AppTheme.onPrimary
                                        : variant === ClayButton.Secondary ? AppTheme.onSecondary : AppTheme.text

    implicitHeight: Math.max(48, contentRow.implicitHeight + topPadding + bottomPadding)
    implicitWidth: contentRow.implicitWidth + leftPadding + rightPadding
    Layout.fillWidth: expand
    leftPadding: 24
    rightPadding: 24
    topPadding: 8
    bottomPadding: 8
    opacity: enabled ? 1 : 0.5
    scale: pressed && enabled ? 0.97 : 1
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (button.enabled) button.clicked()
    // Enter presses the button too, not only Space.
    Keys.onReturnPressed: if (button.enabled) button.clicked()
    Keys.onEnterPressed: if (button.enabled) button.clicked()

    Behavior on scale { NumberAnimation { duration: 90 } }

    background: Item {
        ClayShadow {
            anchors.fill: parent
            radius: 10
            visible: button.filled
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: button.variant === ClayButton.Primary ? AppTheme.primary
                   : button.variant === ClayButton.Secondary ? AppTheme.secondary
                   : button.variant === ClayButton.Danger ? AppTheme.danger : "transparent"
            border.width: button.filled ? 0 : 1
            border.color: AppTheme.border
        }
        FocusRing {
            shown: button.visualFocus
        }
    }

    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight
        RowLayout {
            id: contentRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            Icon {
                name: button.iconName
                size: 20
                color: button.foreground
                visible: button.iconName !== "" && AppTheme.iconFamily !== ""
            }
            // A label too long for the row wraps onto a second line rather than shrinking, so
            // that a larger text size always gives larger text.
            Text {
                Layout.fillWidth: true
                text: button.text
                color: button.foreground
                font.family: AppTheme.fonts[AppTheme.LabelLarge].family
                font.pixelSize: AppTheme.fonts[AppTheme.LabelLarge].pixelSize
                font.weight: Font.Bold
                elide: Text.ElideRight
                wrapMode: button.expand ? Text.Wrap : Text.NoWrap
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: button.expand ? 2 : 1
            }
        }
    }
}
