pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One promise of the welcome page: a check mark, the feature's icon and its line of text.
RowLayout {
    id: row

    property string iconName
    property string label

    spacing: 0

    Rectangle {
        implicitWidth: 36
        implicitHeight: 36
        radius: 10
        color: AppTheme.successTint
        Icon {
            anchors.centerIn: parent
            name: "check"
            size: 20
            color: AppTheme.success
        }
    }
    Icon {
        Layout.leftMargin: 16
        name: row.iconName
        size: 18
        color: AppTheme.textMuted
    }
    AppText {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        text: row.label
        font.weight: Font.DemiBold
    }
}
