pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A month calendar in a dialog. A click on a day, or Enter on the day under the cursor, chooses
// it; arrows move the cursor, Page Up/Down change the month (with Shift, the year), Home and End
// go to the month's ends; Escape or Cancel closes without choosing. The keyboard focus is on the
// day under the cursor, so that screen readers follow it; the days are one stop of the Tab key.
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
    function choose(iso) {
        dialog.chosen(iso)
        dialog.accept()
    }
    function showDays() {
        dialog.choosingYear = false
        days.forceActiveFocus()
    }

    // The dialog's name for screen readers; the visible header is drawn below.
    title: helpText
    modal: true
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(380, (parent ? parent.width : 380) - 32)
    padding: 16
    topPadding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: days.forceActiveFocus()
    readonly property FocusReturn focusReturn: FocusReturn { popup: dialog }

    T.Overlay.modal: Rectangle { color: AppTheme.scrim }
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
        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.topMargin: 20
            text: dialog.helpText
            role: AppTheme.LabelMedium
            color: AppTheme.textMuted
            lineHeight: 1
        }
        AppText {
            objectName: "datePickerCurrent"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            text: picker.currentLabel
            role: AppTheme.HeadlineSmall
            lineHeight: 1
            heading: true
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            AbstractButton {
                id: monthTitle
                readonly property bool accessibleExpanded: dialog.choosingYear
                Layout.fillWidth: true
                implicitHeight: 44
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: Strings.t("a11y.chooseYear").replace("{month}", picker.monthTitle)
                Accessible.onPressAction: monthTitle.clicked()
                Keys.onReturnPressed: monthTitle.clicked()
                Keys.onEnterPressed: monthTitle.clicked()
                onClicked: {
                    if (dialog.choosingYear)
                        dialog.showDays()
                    else
                        dialog.choosingYear = true
                }
                background: Rectangle {
                    radius: 10
                    color: monthTitle.pressed ? AppTheme.pressedFill : monthTitle.hovered ? AppTheme.hoverFill : "transparent"
                    FocusRing {
                        shown: monthTitle.visualFocus
                        gap: 0
                        radius: 10
                    }
                }
                contentItem: RowLayout {
                    spacing: 4
                    Text {
                        Layout.leftMargin: 8
                        text: picker.monthTitle
                        color: AppTheme.text
                        font.family: AppTheme.fonts[AppTheme.LabelLarge].family
                        font.pixelSize: AppTheme.fonts[AppTheme.LabelLarge].pixelSize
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

        // The years exist only while they show: a hidden item view inside a dialog that was never
        // opened crashes Qt 6.4 when its page is removed while a screen reader listens.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 6 * 44
            visible: dialog.choosingYear
            Repeater {
                model: dialog.choosingYear ? 1 : 0
                GridView {
                    id: years
                    objectName: "datePickerYears"
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    clip: true
                    cellWidth: width / 4
                    cellHeight: 44
                    model: picker.years
                    boundsBehavior: Flickable.StopAtBounds
                    keyNavigationEnabled: true
                    currentIndex: picker.visibleYearIndex
                    Accessible.role: Accessible.List
                    ScrollBar.vertical: AppScrollBar {}
                    // The year on show sits in the middle, once the grid has its size.
                    function centreOnYear() {
                        if (height > 0)
                            positionViewAtIndex(picker.visibleYearIndex, GridView.Center)
                    }
                    Component.onCompleted: {
                        centreOnYear()
                        forceActiveFocus()
                    }
                    onHeightChanged: centreOnYear()
                    onCurrentItemChanged: if (activeFocus && currentItem) currentItem.forceActiveFocus()
                    onActiveFocusChanged: if (activeFocus && currentItem) currentItem.forceActiveFocus()
                    delegate: AbstractButton {
                        id: yearCell
                        required property int yearValue
                        required property bool isCurrent
                        readonly property int accessibleRole: Accessible.ListItem
                        required property int index
                        width: years.cellWidth
                        height: years.cellHeight
                        text: yearValue
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.ListItem
                        Accessible.name: text
                        Accessible.selected: isCurrent
                        Accessible.onPressAction: yearCell.clicked()
                        Keys.onReturnPressed: yearCell.clicked()
                        Keys.onEnterPressed: yearCell.clicked()
                        Keys.onSpacePressed: yearCell.clicked()
                        onClicked: {
                            // Choosing removes the list and with it this cell: what follows uses
                            // only values taken before.
                            const year = yearCell.yearValue
                            const calendar = picker
                            dialog.showDays()
                            calendar.showYear(year)
                        }
                        background: Rectangle {
                            anchors.fill: parent
                            anchors.margins: 4
                            radius: height / 2
                            color: yearCell.isCurrent ? AppTheme.primary
                                   : yearCell.hovered ? AppTheme.hoverFill : "transparent"
                            FocusRing {
                                shown: yearCell.activeFocus
                                gap: 1
                                radius: height / 2
                            }
                        }
                        contentItem: Text {
                            text: yearCell.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: yearCell.isCurrent ? AppTheme.onPrimary : AppTheme.text
                            font.family: AppTheme.fonts[AppTheme.LabelLarge].family
                            font.pixelSize: AppTheme.fonts[AppTheme.LabelLarge].pixelSize
                            font.weight: yearCell.isCurrent ? Font.Bold : Font.Normal
                        }
                    }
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
                        font: AppTheme.fonts[AppTheme.LabelSmall]
                        Accessible.ignored: true
                    }
                }
            }
            // The days: one stop of the Tab key, whose focus is always on the day under the cursor.
            FocusScope {
                id: days
                objectName: "datePickerDays"
                property Item currentCell: null
                Layout.fillWidth: true
                implicitHeight: grid.implicitHeight
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: Strings.t("a11y.chooseDay").replace("{month}", picker.monthTitle)
                onActiveFocusChanged: if (activeFocus && currentCell) currentCell.forceActiveFocus()
                onCurrentCellChanged: if (activeFocus && currentCell) currentCell.forceActiveFocus()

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

                Grid {
                    id: grid
                    width: parent.width
                    columns: 7
                    readonly property real cell: width / 7

                    Repeater {
                        model: picker.days
                        AbstractButton {
                            id: dayCell
                            required property string dayIso
                            required property int dayNumber
                            required property bool inMonth
                            required property bool selectable
                            required property bool isCurrent
                            required property string dayLabel
                            readonly property bool current: isCurrent
                            width: grid.cell
                            height: Math.min(44, grid.cell)
                            enabled: selectable
                            hoverEnabled: true
                            focusPolicy: Qt.NoFocus
                            text: dayNumber
                            Accessible.role: Accessible.Button
                            Accessible.name: dayLabel
                            Accessible.selectable: true
                            Accessible.selected: current
                            Accessible.onPressAction: if (dayCell.enabled) dialog.choose(dayCell.dayIso)
                            onClicked: dialog.choose(dayIso)
                            onCurrentChanged: if (current) days.currentCell = dayCell
                            Component.onCompleted: if (current) days.currentCell = dayCell
                            background: Rectangle {
                                anchors.centerIn: parent
                                width: Math.min(parent.width, parent.height) - 4
                                height: width
                                radius: width / 2
                                color: dayCell.current ? AppTheme.primary
                                       : dayCell.hovered ? AppTheme.hoverFill : "transparent"
                                FocusRing {
                                    shown: dayCell.current && days.activeFocus
                                    gap: 2
                                    radius: width / 2
                                }
                            }
                            contentItem: Text {
                                text: dayCell.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                opacity: dayCell.enabled ? (dayCell.inMonth ? 1 : 0.45) : 0.3
                                color: dayCell.current ? AppTheme.onPrimary : AppTheme.text
                                font.family: AppTheme.fonts[AppTheme.BodyMedium].family
                                font.pixelSize: AppTheme.fonts[AppTheme.BodyMedium].pixelSize
                                font.weight: dayCell.current ? Font.Bold : Font.Normal
                            }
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
}
