pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The tappable box of the picker and date fields: the chosen value or the placeholder, and a
// trailing icon. Red-bordered while the field shows an error. Screen readers meet a combo box
// named by the field's caption, whose value is the shown text, expanded while its list or
// calendar is open; Enter, Space and Alt+Down open it.
AbstractButton {
    id: box

    property string valueText
    property string placeholder
    property string trailingIcon
    property bool hasError: false
    property string error
    property bool expanded: false

    readonly property int accessibleRole: Accessible.ComboBox
    readonly property bool accessibleExpanded: expanded

    readonly property string shownText: valueText !== "" ? valueText : placeholder

    implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.ComboBox
    Accessible.description: error !== "" ? shownText + ", " + error : shownText
    Accessible.onPressAction: if (box.enabled) box.clicked()

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier))
                || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            box.clicked()
            event.accepted = true
        }
    }

    background: Rectangle {
        radius: 10
        color: AppTheme.surface
        border.width: box.visualFocus || box.hasError ? 2 : 1.5
        border.color: box.hasError ? AppTheme.danger : box.visualFocus ? AppTheme.focusRing : AppTheme.controlBorder
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: box.pressed ? AppTheme.pressedFill : box.hovered ? AppTheme.hoverFill : "transparent"
        }
        // In error the border stays red; the focus shows as a ring around it.
        FocusRing {
            shown: box.visualFocus && box.hasError
            radius: 13
        }
    }
    contentItem: RowLayout {
        spacing: 8
        Text {
            Layout.fillWidth: true
            text: box.shownText
            color: box.valueText !== "" ? AppTheme.text : AppTheme.textMuted
            elide: Text.ElideRight
            font: AppTheme.fonts[AppTheme.BodyLarge]
            verticalAlignment: Text.AlignVCenter
        }
        Icon {
            name: box.trailingIcon
            size: 22
            color: AppTheme.textMuted
        }
    }
}
