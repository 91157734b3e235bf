import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The application's button: primary, secondary or ghost, pressed in slightly while held.
AbstractButton {
    id: button

    enum Variant { Primary, Secondary, Ghost }

    property int variant: ClayButton.Primary
    property string iconName
    property bool expand: false

    readonly property bool filled: variant !== ClayButton.Ghost
    readonly property color foreground: variant === ClayButton.Primary ? AppTheme.onPrimary
                                        : variant === ClayButton.Secondary ? "white" : AppTheme.text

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
                   : button.variant === ClayButton.Secondary ? AppTheme.secondary : "transparent"
            border.width: button.filled ? 0 : 1
            border.color: AppTheme.border
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: AppTheme.secondary
            visible: button.visualFocus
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
            Text {
                Layout.fillWidth: true
                text: button.text
                color: button.foreground
                font.family: AppTheme.sansFamily
                font.pixelSize: Math.round(15 * AppTheme.textScale)
                font.weight: Font.Bold
                elide: Text.ElideRight
                fontSizeMode: button.expand ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
            }
        }
    }
}
