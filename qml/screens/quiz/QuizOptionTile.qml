pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One answer of a quiz question: a tick box (several answers) or a round mark (one answer) and
// the answer's text. `selected` comes from the view model, so a click only asks for the choice.
// Screen readers meet a check box or a radio button, checked when selected.
AbstractButton {
    id: tile

    property bool selected: false
    property bool multiple: false
    readonly property int accessibleRole: multiple ? Accessible.CheckBox : Accessible.RadioButton
    readonly property bool accessibleChecked: selected

    implicitHeight: Math.max(52, label.implicitHeight + 24)
    leftPadding: 14
    rightPadding: 14
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: multiple ? Accessible.CheckBox : Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: selected
    Accessible.checkable: true
    Accessible.onPressAction: if (tile.enabled) tile.clicked()
    Accessible.onToggleAction: if (tile.enabled) tile.clicked()
    Keys.onReturnPressed: if (tile.enabled) tile.clicked()
    Keys.onEnterPressed: if (tile.enabled) tile.clicked()

    background: Rectangle {
        radius: 10
        color: tile.selected ? AppTheme.primaryTint : tile.hovered ? AppTheme.hoverFill : AppTheme.surfaceMuted
        border.width: tile.selected ? 2 : 1
        border.color: tile.selected ? AppTheme.primary : AppTheme.controlBorder
        FocusRing {
            shown: tile.visualFocus
            radius: 12
        }
    }
    contentItem: RowLayout {
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignVCenter
            size: 22
            name: tile.multiple ? (tile.selected ? "check_box" : "check_box_outline_blank")
                                : (tile.selected ? "radio_button_checked" : "radio_button_unchecked")
            color: tile.selected ? AppTheme.primary : AppTheme.textMuted
        }
        Text {
            id: label
            Layout.fillWidth: true
            text: tile.text
            wrapMode: Text.Wrap
            color: tile.selected ? AppTheme.primary : AppTheme.text
            font.family: AppTheme.fonts[AppTheme.BodyLarge].family
            font.pixelSize: AppTheme.fonts[AppTheme.BodyLarge].pixelSize
            font.weight: tile.selected ? Font.Bold : Font.Normal
            lineHeight: 1.3
            Accessible.ignored: true
        }
    }
}
