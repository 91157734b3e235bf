pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One row of a picker's sheet: an option (a list item, selected when it is the field's value)
// or a group heading (a heading, never focused).
AbstractButton {
    id: row

    required property int index
    required property int kind
    required property string label
    required property string value
    required property bool selected
    property bool current: false
    readonly property bool isOption: kind === PickerSheetModel.Option
    readonly property int accessibleRole: isOption ? Accessible.ListItem : Accessible.Heading

    signal activated(string value)

    enabled: isOption
    hoverEnabled: isOption
    focusPolicy: Qt.NoFocus
    leftPadding: isOption ? 16 : 24
    rightPadding: 16
    topPadding: isOption ? 14 : 8
    bottomPadding: isOption ? 14 : 8
    Accessible.role: isOption ? Accessible.ListItem : Accessible.Heading
    Accessible.name: label
    Accessible.selectable: isOption
    Accessible.selected: selected
    Accessible.focusable: isOption
    Accessible.onPressAction: if (row.isOption) row.activated(row.value)
    onClicked: activated(value)
    Keys.onReturnPressed: if (row.isOption) row.activated(row.value)
    Keys.onEnterPressed: if (row.isOption) row.activated(row.value)
    Keys.onSpacePressed: if (row.isOption) row.activated(row.value)

    background: Rectangle {
        color: !row.isOption ? AppTheme.surfaceMuted
               : row.current ? AppTheme.secondaryTint
               : row.hovered ? AppTheme.hoverFill : "transparent"
        radius: row.isOption ? 8 : 0
        FocusRing {
            shown: row.isOption && row.activeFocus
            gap: 0
            radius: 8
        }
    }
    contentItem: RowLayout {
        spacing: 8
        AppText {
            Layout.fillWidth: true
            text: row.label
            color: !row.isOption ? AppTheme.textMuted : row.selected ? AppTheme.primary : AppTheme.text
            role: row.isOption ? AppTheme.BodyLarge : AppTheme.LabelSmall
            font.weight: !row.isOption ? Font.ExtraBold : row.selected ? Font.Bold : Font.Normal
            font.letterSpacing: row.isOption ? 0 : 0.3
            lineHeight: 1
            Accessible.ignored: true
        }
        Icon {
            visible: row.selected
            name: "check"
            size: 20
            color: AppTheme.primary
        }
    }
}
