import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One answer of a single-choice question: a round mark and the answer's text. `selected` comes
// from the view model, so a click only asks for the choice.
AbstractButton {
    id: choice

    property bool selected: false

    implicitHeight: Math.max(44, label.implicitHeight + 16)
    leftPadding: 8
    rightPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: selected
    Accessible.checkable: true

    background: Rectangle {
        radius: 10
        color: choice.selected ? Qt.rgba(AppTheme.secondary.r, AppTheme.secondary.g, AppTheme.secondary.b, 0.10)
               : choice.hovered ? Qt.rgba(AppTheme.text.r, AppTheme.text.g, AppTheme.text.b, 0.04) : "transparent"
        border.width: choice.visualFocus ? 2 : 0
        border.color: AppTheme.secondary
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
        }
    }
}
