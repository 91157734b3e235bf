pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One badge: its icon and name when earned, a padlock and faded otherwise.
Rectangle {
    id: chip

    required property string badgeId
    required property string name
    required property string iconName
    required property bool earned
    required property string spokenName

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 8
    radius: height / 2
    color: earned ? AppTheme.chosenFill : AppTheme.surfaceMuted
    border.width: 1
    border.color: earned ? AppTheme.secondary : AppTheme.border
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenName

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 4
        opacity: chip.earned ? 1 : 0.55
        Icon {
            name: chip.earned ? chip.iconName : "lock"
            size: 16
            color: chip.earned ? AppTheme.secondary : AppTheme.textMuted
        }
        Text {
            text: chip.name
            color: chip.earned ? AppTheme.text : AppTheme.textMuted
            font: AppTheme.fonts[AppTheme.LabelMedium]
        }
    }
}
