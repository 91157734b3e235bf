import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The tappable box of the picker and date fields: the chosen value or the placeholder, and a
// trailing icon. Red-bordered while the field shows an error.
AbstractButton {
    id: box

    property string valueText
    property string placeholder
    property string trailingIcon
    property bool hasError: false

    implicitHeight: Math.max(52, shown.implicitHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.ComboBox
    Accessible.description: valueText !== "" ? valueText : placeholder

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier)) {
            box.clicked()
            event.accepted = true
        }
    }

    background: Rectangle {
        radius: 10
        color: AppTheme.surface
        border.width: box.visualFocus ? 2 : 1.5
        border.color: box.hasError ? AppTheme.danger : box.visualFocus ? AppTheme.secondary : AppTheme.border
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: AppTheme.text
            opacity: box.pressed ? 0.06 : box.hovered ? 0.03 : 0
        }
    }
    contentItem: RowLayout {
        spacing: 8
        Text {
            id: shown
            Layout.fillWidth: true
            text: box.valueText !== "" ? box.valueText : box.placeholder
            color: box.valueText !== "" ? AppTheme.text : AppTheme.textMuted
            elide: Text.ElideRight
            font.family: AppTheme.sansFamily
            font.pixelSize: Math.round(16 * AppTheme.textScale)
            verticalAlignment: Text.AlignVCenter
        }
        Icon {
            name: box.trailingIcon
            size: 22
            color: AppTheme.textMuted
        }
    }
}
