pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The home shell's navigation on wide windows: the logo and title, then one entry per tab.
Rectangle {
    id: rail

    required property HomeShellModel navigation

    implicitWidth: 248
    color: AppTheme.background

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: AppTheme.border
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.rightMargin: 17
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            spacing: 12
            AppLogo { size: 40 }
            Text {
                Layout.fillWidth: true
                text: Strings.t("app.title")
                color: AppTheme.text
                font: AppTheme.fonts[AppTheme.HeadlineSmall]
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
        Repeater {
            model: rail.navigation.tabs
            delegate: AbstractButton {
                id: entry
                required property int index
                required property string labelKey
                required property string iconName
                required property string selectedIconName
                readonly property bool selected: rail.navigation !== null && rail.navigation.selectedIndex === index

                objectName: "railTab" + index
                Layout.fillWidth: true
                implicitHeight: Math.max(48, label.implicitHeight + 16)
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                text: Strings.t(labelKey)
                // One of the four places, the current one checked: screen readers say which it is,
                // and say it again when Enter or Space changes it.
                readonly property int accessibleRole: Accessible.RadioButton
                readonly property bool accessibleChecked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: selected
                // A screen reader's default action, which an AbstractButton does not run by itself.
                Accessible.onPressAction: rail.navigation.select(index)
                Accessible.onToggleAction: rail.navigation.select(index)
                onClicked: rail.navigation.select(index)
                // Enter chooses a tab as Space does, as keyboard users expect of any button.
                Keys.onReturnPressed: rail.navigation.select(index)
                Keys.onEnterPressed: rail.navigation.select(index)

                background: Rectangle {
                    radius: 10
                    color: AppTheme.primary
                    opacity: entry.selected ? 0.14 : entry.pressed ? 0.1 : entry.hovered || entry.visualFocus ? 0.05 : 0
                }
                contentItem: RowLayout {
                    spacing: 14
                    Icon {
                        Layout.leftMargin: 14
                        name: entry.selected ? entry.selectedIconName : entry.iconName
                        color: entry.selected ? AppTheme.primary : AppTheme.text
                    }
                    Text {
                        id: label
                        Layout.fillWidth: true
                        text: entry.text
                        color: entry.selected ? AppTheme.primary : AppTheme.text
                        font: AppTheme.fonts[AppTheme.TitleSmall]
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
