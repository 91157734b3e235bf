pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One answer of a single-choice question: a round mark and the answer's text. `selected` comes
// from the view model, so a click only asks for the choice. Screen readers meet a radio button,
// checked when selected; Enter and Space choose it.
AbstractButton {
    id: choice

    property bool selected: false
    readonly property int accessibleRole: Accessible.RadioButton
    readonly property bool accessibleChecked: selected

    implicitHeight: Math.max(44, label.implicitHeight + 16)
    leftPadding: 8
    rightPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: selected
    Accessible.checkable: true
    Accessible.onPressAction: if (choice.enabled) choice.clicked()
    Accessible.onToggleAction: if (choice.enabled) choice.clicked()
    Keys.onReturnPressed: if (choice.enabled) choice.clicked()
    Keys.onEnterPressed: if (choice.enabled) choice.clicked()

    background: Rectangle {
        radius: 10
        color: choice.selected ? AppTheme.chosenFill : choice.hovered ? AppTheme.hoverFill : "transparent"
        FocusRing {
            shown: choice.visualFocus
            gap: 0
            radius: 10
        }
    }
    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 20
            implicitHeight: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: choice.selected ? AppTheme.secondary : AppTheme.textMuted
            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: AppTheme.secondary
                visible: choice.selected
            }
        }
        Text {
            id: label
            Layout.fillWidth: true
            text: choice.text
            wrapMode: Text.Wrap
            color: AppTheme.text
            font: AppTheme.fonts[AppTheme.BodyLarge]
            lineHeight: 1.3
            Accessible.ignored: true
        }
    }
}
