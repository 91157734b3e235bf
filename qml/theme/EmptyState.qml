pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// What a list shows when it has nothing: an icon, a title and a line of explanation.
Item {
    id: empty

    property string iconName
    property string title
    property string message

    implicitHeight: column.implicitHeight + 64

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 64)
        spacing: 0
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: empty.iconName
            size: 56
            color: AppTheme.textMuted
        }
        Item { implicitHeight: 16 }
        AppText {
            Layout.fillWidth: true
            role: AppTheme.TitleLarge
            heading: true
            text: empty.title
            horizontalAlignment: Text.AlignHCenter
        }
        Item { implicitHeight: 8 }
        AppText {
            Layout.fillWidth: true
            text: empty.message
            color: AppTheme.textMuted
            lineHeight: 1.5
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
