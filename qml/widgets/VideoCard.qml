pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// An embedded video, never played here: a dark card that opens the video on its service's page.
AbstractButton {
    id: card

    property string label
    property string host

    signal opened()

    implicitHeight: Math.max(80, row.implicitHeight + 32)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: host !== "" ? label + ", " + host : label
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: card.opened()
    Keys.onReturnPressed: card.opened()
    Keys.onEnterPressed: card.opened()
    onClicked: card.opened()

    background: Item {
        ClayShadow {
            anchors.fill: parent
            radius: 14
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: AppTheme.videoCard
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "white"
            opacity: card.pressed ? 0.12 : card.hovered ? 0.06 : 0
        }
        FocusRing {
            shown: card.visualFocus
        }
    }

    contentItem: Item {
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 16

            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: 24
                color: AppTheme.videoCardDisc
                Icon {
                    anchors.centerIn: parent
                    name: "play_arrow"
                    size: 28
                    color: "white"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: card.label
                    color: "white"
                    font.family: AppTheme.serifFamily
                    font.pixelSize: AppTheme.fonts[AppTheme.BodyLarge].pixelSize
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    visible: card.host !== ""
                    text: card.host
                    color: AppTheme.videoCardMuted
                    font.family: AppTheme.sansFamily
                    font.pixelSize: AppTheme.fonts[AppTheme.LabelMedium].pixelSize
                    elide: Text.ElideRight
                }
            }
            Icon {
                name: "open_in_new"
                size: 20
                color: "white"
            }
        }
    }
}
