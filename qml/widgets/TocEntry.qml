pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One line of the contents panel: a section's label (a heading), or an item with its state —
// locked, done, or the one shown (tinted, with a bar on its left edge).
AbstractButton {
    id: entry

    required property bool isSection
    required property int position
    required property string title
    required property bool isQuiz
    required property bool locked
    required property bool current
    required property bool done
    required property string accessibleName
    property bool highlighted: false
    readonly property bool isEntry: !isSection
    readonly property int accessibleRole: isSection ? Accessible.Heading : Accessible.ListItem

    signal activated(int position)

    enabled: isEntry && !locked
    hoverEnabled: enabled
    focusPolicy: Qt.NoFocus
    leftPadding: 24
    rightPadding: 16
    topPadding: isSection ? 14 : 10
    bottomPadding: isSection ? 6 : 10
    Accessible.role: isSection ? Accessible.Heading : Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.selectable: isEntry
    Accessible.selected: current
    Accessible.focusable: isEntry
    Accessible.onPressAction: if (entry.enabled) entry.activated(entry.position)
    onClicked: activated(position)
    Keys.onReturnPressed: if (entry.enabled) entry.activated(entry.position)
    Keys.onEnterPressed: if (entry.enabled) entry.activated(entry.position)
    Keys.onSpacePressed: if (entry.enabled) entry.activated(entry.position)

    background: Rectangle {
        color: entry.current ? AppTheme.primaryTint
               : entry.hovered ? AppTheme.hoverFill : "transparent"
        Rectangle {
            width: 3
            height: parent.height
            color: AppTheme.primary
            visible: entry.current
        }
        FocusRing {
            shown: entry.highlighted && entry.isEntry
            gap: 0
            radius: 4
        }
    }
    contentItem: RowLayout {
        spacing: 10
        Icon {
            visible: entry.isEntry
            size: 18
            name: entry.locked ? "lock" : entry.done ? "check_circle" : entry.isQuiz ? "quiz" : "article"
            color: entry.locked ? AppTheme.textMuted
                   : entry.done ? AppTheme.success
                   : entry.current ? AppTheme.primary : AppTheme.textMuted
        }
        AppText {
            Layout.fillWidth: true
            text: entry.title
            role: entry.isSection ? AppTheme.LabelSmall : AppTheme.BodyMedium
            color: entry.isSection || entry.locked ? AppTheme.textMuted
                   : entry.current ? AppTheme.primary : AppTheme.text
            font.weight: entry.isSection ? Font.ExtraBold : entry.current && !entry.locked ? Font.Bold : Font.Normal
            maximumLineCount: 2
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            lineHeight: 1.2
        }
    }
}
