pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One line of a module's contents: a section header, or a lesson or quiz with its state. An open
// item is a button (Enter or Space opens it); a locked one says why and takes no focus.
AbstractButton {
    id: line

    required property bool header
    required property string title
    required property int itemIndex
    required property bool isQuiz
    required property string kindText
    required property bool locked
    required property string lockedHint
    required property int status
    required property string statusText
    required property string accessibleName

    readonly property bool opens: !header && !locked
    // Qt Quick Controls would report every line as a button.
    readonly property int accessibleRole: header ? Accessible.Heading : opens ? Accessible.Button : Accessible.StaticText

    objectName: header ? "contentsHeader" : "contentsRow:" + itemIndex
    enabled: true
    focusPolicy: opens ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: opens
    implicitHeight: header ? headerRow.implicitHeight + 20 : Math.max(56, itemRow.implicitHeight + 16)
    Accessible.role: header ? Accessible.Heading : opens ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibleName
    Accessible.onPressAction: if (line.opens) line.clicked()
    Keys.onReturnPressed: if (line.opens) line.clicked()
    Keys.onEnterPressed: if (line.opens) line.clicked()

    background: Rectangle {
        visible: !line.header
        radius: 10
        color: line.pressed && line.opens ? AppTheme.pressedFill : line.hovered ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: line.visualFocus
        }
    }

    contentItem: Item {
        implicitHeight: line.header ? headerRow.implicitHeight : itemRow.implicitHeight

        RowLayout {
            id: headerRow
            visible: line.header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 8
            Rectangle {
                implicitWidth: 4
                implicitHeight: 18
                radius: 2
                color: AppTheme.accent
            }
            Text {
                Layout.fillWidth: true
                text: line.title
                color: AppTheme.text
                font: AppTheme.fonts[AppTheme.TitleSmall]
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            id: itemRow
            visible: !line.header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 12
            Icon {
                name: line.locked ? "lock" : line.isQuiz ? "quiz" : "article"
                color: line.locked ? AppTheme.textMuted : AppTheme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: line.kindText
                    color: AppTheme.textMuted
                    font: AppTheme.fonts[AppTheme.LabelSmall]
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: line.title
                    color: line.locked ? AppTheme.textMuted : AppTheme.text
                    font: AppTheme.fonts[AppTheme.TitleSmall]
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    Layout.fillWidth: true
                    visible: line.locked
                    text: line.lockedHint
                    color: AppTheme.textMuted
                    font: AppTheme.fonts[AppTheme.BodySmall]
                    wrapMode: Text.Wrap
                }
            }
            StatusPill {
                visible: !line.locked
                status: line.status
                label: line.statusText
            }
            Icon {
                visible: !line.locked
                name: "chevron_right"
                color: AppTheme.textMuted
            }
        }
    }
}
