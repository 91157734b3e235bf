pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Equal segments of which one is selected (language, appearance, reading speed). Each segment is
// a radio button for screen readers, with its label and selected state.
Rectangle {
    id: control

    property var segments
    property string accessibleName

    signal chosen(int index)

    implicitHeight: row.implicitHeight + 8
    radius: 10
    color: AppTheme.surfaceMuted
    border.width: 1
    border.color: AppTheme.controlBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleName

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        Repeater {
            model: control.segments
            AbstractButton {
                id: segment
                required property int index
                required property string label
                required property bool selected

                // Equal segments whatever their labels.
                Layout.preferredWidth: (row.width - (control.segments.count - 1) * row.spacing) / control.segments.count
                implicitHeight: Math.max(44, labelText.implicitHeight + 12)
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                checkable: false
                // Qt Quick Controls put their own role back; the state is said when it changes.
                readonly property int accessibleRole: Accessible.RadioButton
                readonly property bool accessibleChecked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: label
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.onPressAction: control.chosen(index)
                Accessible.onToggleAction: control.chosen(index)
                Keys.onReturnPressed: control.chosen(index)
                Keys.onEnterPressed: control.chosen(index)
                onClicked: control.chosen(index)

                background: Rectangle {
                    radius: 6
                    color: segment.selected ? AppTheme.primary : segment.hovered ? AppTheme.hoverFill : "transparent"
                    Behavior on color { ColorAnimation { duration: 150 } }
                    FocusRing {
                        shown: segment.visualFocus
                        radius: 8
                    }
                }
                contentItem: Text {
                    id: labelText
                    text: segment.label
                    color: segment.selected ? AppTheme.onPrimary : AppTheme.textMuted
                    font: AppTheme.fonts[AppTheme.FieldLabel]
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
