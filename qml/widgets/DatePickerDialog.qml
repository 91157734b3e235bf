import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A month calendar in a dialog. A click on a day, or Enter on the day under the cursor, chooses
// it; arrows move the cursor, Page Up/Down change the month (with Shift, the year), Home and End
// go to the month's ends; Escape or Cancel closes without choosing.
Dialog {
    id: dialog

    property string helpText
    property bool choosingYear: false

    signal chosen(string iso)

    function show(start, earliest, latest) {
        picker.open(start, earliest, latest)
        choosingYear = false
        open()
    }

    modal: true
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(380, (parent ? parent.width : 380) - 32)
    padding: 16
    topPadding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: grid.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    background: Rectangle {
        radius: 14
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.border
    }

    DatePickerModel {
        id: picker
    }

    header: ColumnLayout {
        spacing: 2
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.topMargin: 20
            text: dialog.helpText
            color: AppTheme.textMuted
            font.family: AppTheme.sansFamily
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            font.weight: Font.DemiBold
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            text: picker.currentLabel
            color: AppTheme.text
            wrapMode: Text.Wrap
            font.family: AppTheme.serifFamily
            font.pixelSize: Math.round(22 * AppTheme.textScale)
            font.weight: Font.DemiBold
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            AbstractButton {
                id: monthTitle
                Layout.fillWidth: true
                implicitHeight: 44
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: picker.monthTitle
                onClicked: dialog.choosingYear = !dialog.choosingYear
                background: Rectangle {
                    radius: 10
                    color: AppTheme.text
                    opacity: monthTitle.pressed ? 0.1 : monthTitle.hovered || monthTitle.visualFocus ? 0.05 : 0
                }
                contentItem: RowLayout {
                    spacing: 4
                    Text {
                        Layout.leftMargin: 8
                        text: picker.monthTitle
                        color: AppTheme.text
                        font.family: AppTheme.sansFamily
                        font.pixelSize: Math.round(15 * AppTheme.textScale)
                        font.weight: Font.Bold
                    }
                    Icon {
                        name: dialog.choosingYear ? "arrow_drop_up" : "arrow_drop_down"
                        size: 22
                        color: AppTheme.textMuted
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            IconButton {
                visible: !dialog.choosingYear
                enabled: picker.canShowPrevious
                iconName: "chevron_left"
                tooltip: Strings.t("nav.prev")
                onClicked: picker.moveMonths(-1)
            }
            IconButton {
                visible: !dialog.choosingYear
                enabled: picker.canShowNext
                iconName: "chevron_right"
                tooltip: Strings.t("nav.next")
                onClicked: picker.moveMonths(1)
            }
        }

        GridView {
            id: years
            objectName: "datePickerYears"
            Layout.fillWidth: true
            Layout.preferredHeight: 6 * 44
            visible: dialog.choosingYear
            clip: true
            cellWidth: width / 4
            cellHeight: 44
            model: picker.years
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // The year on show sits in the middle, once the grid has its size.
            function centreOnYear() {
                if (visible && height > 0)
                    positionViewAtIndex(picker.visibleYearIndex, GridView.Center)
            }
            onVisibleChanged: centreOnYear()
            onHeightChanged: centreOnYear()
            delegate: AbstractButton {
                id: yearCell
                required property var modelData
                width: years.cellWidth
                height: years.cellHeight
                text: modelData.year
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: {
                    picker.showYear(modelData.year)
                    dialog.choosingYear = false
                    grid.forceActiveFocus()
                }
                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: height / 2
                    color: yearCell.modelData.current ? AppTheme.primary
                           : yearCell.hovered ? Qt.rgba(AppTheme.text.r, AppTheme.text.g, AppTheme.text.b, 0.06) : "transparent"
                }
                contentItem: Text {
                    text: yearCell.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: yearCell.modelData.current ? AppTheme.onPrimary : AppTheme.text
                    font.family: AppTheme.sansFamily
                    font.pixelSize: Math.round(15 * AppTheme.textScale)
                    font.weight: yearCell.modelData.current ? Font.Bold : Font.Normal
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: !dialog.choosingYear
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: picker.weekdayNames
                    Text {
                        required property string modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: modelData
                        horizontalAlignment: Text.AlignHCenter
                        color: AppTheme.textMuted
                        font.family: AppTheme.sansFamily
                        font.pixelSize: Math.round(12 * AppTheme.textScale)
                        font.weight: Font.DemiBold
                    }
                }
            }
            Grid {
                id: grid
                objectName: "datePickerDays"
                Layout.fillWidth: true
                columns: 7
                focus: true
                Accessible.role: Accessible.Table
                Accessible.name: picker.monthTitle
                readonly property real cell: width / 7

                Keys.onPressed: event => {
                    const shift = event.modifiers & Qt.ShiftModifier
                    switch (event.key) {
                    case Qt.Key_Left: picker.moveDays(-1); break
                    case Qt.Key_Right: picker.moveDays(1); break
                    case Qt.Key_Up: picker.moveDays(-7); break
                    case Qt.Key_Down: picker.moveDays(7); break
                    case Qt.Key_PageUp: picker.moveMonths(shift ? -12 : -1); break
                    case Qt.Key_PageDown: picker.moveMonths(shift ? 12 : 1); break
                    case Qt.Key_Home: picker.moveToMonthStart(); break
                    case Qt.Key_End: picker.moveToMonthEnd(); break
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                    case Qt.Key_Space:
                        dialog.choose(picker.current)
                        break
                    default: return
                    }
                    event.accepted = true
                }

                Repeater {
                    model: picker.days
                    AbstractButton {
                        id: dayCell
                        required property var modelData
                        readonly property bool current: modelData.current
                        width: grid.cell
                        height: Math.min(44, grid.cell)
                        enabled: modelData.enabled
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        text: modelData.day
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.selected: current
                        onClicked: dialog.choose(modelData.iso)
                        background: Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) - 4
                            height: width
                            radius: width / 2
                            color: dayCell.current ? AppTheme.primary
                                   : dayCell.hovered ? Qt.rgba(AppTheme.text.r, AppTheme.text.g, AppTheme.text.b, 0.06)
                                   : "transparent"
                            border.width: dayCell.current && grid.activeFocus ? 2 : 0
                            border.color: AppTheme.secondary
                        }
                        contentItem: Text {
                            text: dayCell.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            opacity: dayCell.enabled ? (dayCell.modelData.inMonth ? 1 : 0.45) : 0.3
                            color: dayCell.current ? AppTheme.onPrimary : AppTheme.text
                            font.family: AppTheme.sansFamily
                            font.pixelSize: Math.round(14 * AppTheme.textScale)
                            font.weight: dayCell.current ? Font.Bold : Font.Normal
                        }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextLinkButton {
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            text: Strings.t("common.cancel")
            onClicked: dialog.reject()
        }
    }

    function choose(iso) {
        dialog.chosen(iso)
        dialog.accept()
    }
}
