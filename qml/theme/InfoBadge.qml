pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// A small rounded label, with an optional icon, for side facts ("12 lessons", hints).
Rectangle {
    id: badge

    property string label
    property string iconName
    property color tint: AppTheme.textMuted

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: AppTheme.surfaceMuted

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 4
        Icon {
            size: 14
            color: badge.tint
            name: badge.iconName
            visible: badge.iconName !== "" && AppTheme.iconFamily !== ""
        }
        AppText {
            Layout.fillWidth: true
            text: badge.label
            color: badge.tint
            role: AppTheme.LabelSmall
            lineHeight: 1
        }
    }
}
