pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// A section heading with an optional text action on the right ("See all").
RowLayout {
    id: section

    property string title
    property string actionText

    signal actionTriggered()

    spacing: 8
    AppText {
        Layout.fillWidth: true
        role: AppTheme.TitleLarge
        heading: true
        text: section.title
    }
    TextLinkButton {
        visible: section.actionText !== ""
        text: section.actionText
        onClicked: section.actionTriggered()
    }
}
