pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The current streak of active days, muted at zero.
Rectangle {
    id: pill

    property int days: 0
    property string label

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 8
    radius: height / 2
    color: days > 0 ? AppTheme.accentTint : AppTheme.mutedTint
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Icon {
            name: "local_fire_department"
            size: 18
            color: pill.days > 0 ? AppTheme.accent : AppTheme.textMuted
        }
        Text {
            text: pill.label
            color: pill.days > 0 ? AppTheme.text : AppTheme.textMuted
            font: AppTheme.fonts[AppTheme.LabelLarge]
        }
    }
}
