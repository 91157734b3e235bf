pragma ComponentBehavior: Bound
import QtQml.Models
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A form field whose value is chosen in a bottom sheet, optionally grouped under headings and,
// for long lists, searchable without regard to accents. In the sheet the list is one stop of the
// Tab key: the arrows move through the options (headings are skipped), the keyboard focus moves
// with the highlight, and Enter or Space chooses the highlighted option.
ColumnLayout {
    id: field

    property string label
    property string hint
    property string sheetTitle
    // Maps with "value", "label" and "group".
    property var options: []
    property bool grouped: false
    property string value
    property string error
    property string searchHint: Strings.t("picker.search")
    property string emptyLabel: Strings.t("picker.noResult")

    // The sheet's search text while it is open.
    property alias query: sheetModel.query

    signal chosen(string value)

    function open() {
        field.forceActiveFocus()
        sheetModel.query = ""
        sheet.open()
    }
    function close() { sheet.close() }
    function forceActiveFocus() { box.forceActiveFocus() }

    spacing: 4

    PickerSheetModel {
        id: sheetModel
        options: field.options
        grouped: field.grouped
        selected: field.value
    }

    FieldCaption {
        Layout.fillWidth: true
        text: field.label
    }
    FieldBox {
        id: box
        Layout.fillWidth: true
        valueText: sheetModel.labelOf(field.value)
        placeholder: field.hint
        trailingIcon: "expand_more"
        hasError: field.error !== ""
        error: field.error
        expanded: sheet.visible
        Accessible.name: field.label
        onClicked: field.open()
    }
    FieldError {
        Layout.fillWidth: true
        text: field.error
        Accessible.ignored: true
    }

    BottomSheet {
        id: sheet
        parent: T.Overlay.overlay
        title: field.sheetTitle
        listContent: true
        onOpened: search.visible ? search.forceActiveFocus() : list.forceActiveFocus()
        onClosed: box.forceActiveFocus()

        SearchField {
            id: search
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            visible: sheetModel.searchable
            text: sheetModel.query
            hint: field.searchHint
            onTextEdited: sheetModel.query = text
            onCleared: sheetModel.query = ""
            Keys.onDownPressed: list.forceActiveFocus()
            onAccepted: list.forceActiveFocus()
        }
        ListView {
            id: list
            objectName: "pickerOptions"
            // +1 or -1: the way the arrows last moved, to step over headings the same way.
            property int step: 1
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            visible: !sheetModel.empty
            clip: true
            model: sheetModel
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            highlightFollowsCurrentItem: true
            currentIndex: -1
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: field.sheetTitle
            ScrollBar.vertical: AppScrollBar {}
            Keys.onUpPressed: { step = -1; decrementCurrentIndex() }
            Keys.onDownPressed: { step = 1; incrementCurrentIndex() }
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                    step = event.key === Qt.Key_Home ? 1 : -1
                    currentIndex = event.key === Qt.Key_Home ? sheetModel.firstOptionRow() : count - 1
                    event.accepted = true
                }
            }
            onActiveFocusChanged: if (activeFocus) {
                if (currentIndex < 0)
                    currentIndex = sheetModel.firstOptionRow()
                else if (currentItem)
                    currentItem.forceActiveFocus()
            }
            onCurrentItemChanged: {
                const row = currentItem as PickerOptionRow
                if (!row)
                    return
                if (!row.isOption) {
                    // A heading is never the highlighted row.
                    if (step > 0 && currentIndex < count - 1) incrementCurrentIndex()
                    else if (step < 0 && currentIndex > 0) decrementCurrentIndex()
                    else { step = -step; step > 0 ? incrementCurrentIndex() : decrementCurrentIndex() }
                    return
                }
                if (list.activeFocus)
                    row.forceActiveFocus()
            }

            delegate: PickerOptionRow {
                width: ListView.view.width
                current: ListView.isCurrentItem
                onActivated: value => {
                    sheet.focusReturn.giveBack()
                    sheet.close()
                    field.chosen(value)
                }
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.margins: 32
            visible: sheetModel.empty
            text: field.emptyLabel
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.textMuted
            role: AppTheme.LabelLarge
            font.weight: Font.Normal
            lineHeight: 1
        }
    }
}
