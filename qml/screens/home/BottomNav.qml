pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The home shell's navigation on narrow windows: four destinations along the bottom edge.
Rectangle {
    id: bar

    required property HomeShellModel navigation

    implicitHeight: 68
    color: AppTheme.surface

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 1
        spacing: 0
        Repeater {
            model: bar.navigation.tabs
            delegate: AbstractButton {
                id: destination
                required property int index
                required property string labelKey
                required property string iconName
                required property string selectedIconName
                readonly property bool selected: bar.navigation.selectedIndex === index
                readonly property color tint: selected ? AppTheme.primary : AppTheme.textMuted

                Layout.fillWidth: true
                Layout.fillHeight: true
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
                Accessible.onPressAction: bar.navigation.select(index)
                Accessible.onToggleAction: bar.navigation.select(index)
                onClicked: bar.navigation.select(index)
                // Enter chooses a tab as Space does, as keyboard users expect of any button.
                Keys.onReturnPressed: bar.navigation.select(index)
                Keys.onEnterPressed: bar.navigation.select(index)

                background: Item {}
                contentItem: Item {
                    ColumnLayout {
                        anchors.centerIn: parent
                        spacing: 4
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 64
                            implicitHeight: 32
                            radius: 16
                            color: destination.selected ? AppTheme.primaryTint
                                                        : "transparent"
                            Icon {
                                anchors.centerIn: parent
                                name: destination.selected ? destination.selectedIconName
                                                           : destination.iconName
                                color: destination.tint
                            }
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: destination.width - 4
                            text: destination.text
                            color: destination.tint
                            font.family: AppTheme.fonts[AppTheme.LabelSmall].family
                            font.pixelSize: AppTheme.fonts[AppTheme.LabelSmall].pixelSize
                            font.weight: destination.selected ? Font.Bold : Font.Medium
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
