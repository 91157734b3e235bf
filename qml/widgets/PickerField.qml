import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quillora.App
import Quillora

// A form field whose value is chosen in a bottom sheet, optionally grouped under headings and,
// for long lists, searchable without regard to accents.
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
        Accessible.name: field.label
        onClicked: field.open()
    }
    FieldError {
        Layout.fillWidth: true
        text: field.error
    }

    BottomSheet {
        id: sheet
        parent: T.Overlay.overlay
        onOpened: search.visible ? search.forceActiveFocus() : list.forceActiveFocus()
        onClosed: box.forceActiveFocus()

        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            text: field.sheetTitle
            wrapMode: Text.Wrap
            color: AppTheme.text
            font.family: AppTheme.serifFamily
            font.pixelSize: Math.round(18 * AppTheme.textScale)
            font.weight: Font.Bold
        }
        TextField {
            id: search
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            visible: sheetModel.searchable
            text: sheetModel.query
            placeholderText: field.searchHint
            placeholderTextColor: AppTheme.textMuted
            color: AppTheme.text
            leftPadding: 44
            rightPadding: 44
            topPadding: 12
            bottomPadding: 12
            font.family: AppTheme.sansFamily
            font.pixelSize: Math.round(16 * AppTheme.textScale)
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: field.searchHint
            onTextEdited: sheetModel.query = text
            Keys.onDownPressed: list.forceActiveFocus()
            onAccepted: list.forceActiveFocus()
            background: Rectangle {
                radius: 10
                color: AppTheme.surfaceMuted
                border.width: search.activeFocus ? 2 : 1
                border.color: search.activeFocus ? AppTheme.secondary : AppTheme.border
            }
            Icon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 22
                color: AppTheme.textMuted
            }
            IconButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                visible: sheetModel.query !== ""
                iconName: "close"
                iconSize: 20
                iconColor: AppTheme.textMuted
                onClicked: {
                    sheetModel.query = ""
                    search.forceActiveFocus()
                }
            }
        }
        ListView {
            id: list
            objectName: "pickerOptions"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            visible: !sheetModel.empty
            clip: true
            model: sheetModel
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            highlightFollowsCurrentItem: true
            currentIndex: -1
            ScrollBar.vertical: ScrollBar {}
            Keys.onReturnPressed: if (currentItem && currentItem.isOption) currentItem.clicked()
            Keys.onEnterPressed: if (currentItem && currentItem.isOption) currentItem.clicked()
            onActiveFocusChanged: if (activeFocus && currentIndex < 0) currentIndex = sheetModel.firstOptionRow()

            delegate: AbstractButton {
                id: row
                required property int index
                required property string kind
                required property string label
                required property string value
                required property bool selected
                readonly property bool isOption: kind === "option"
                readonly property bool current: ListView.isCurrentItem && list.activeFocus

                width: ListView.view.width
                enabled: isOption
                hoverEnabled: isOption
                leftPadding: isOption ? 16 : 24
                rightPadding: 16
                topPadding: isOption ? 14 : 8
                bottomPadding: isOption ? 14 : 8
                Accessible.role: isOption ? Accessible.ListItem : Accessible.Heading
                Accessible.name: label
                onClicked: {
                    sheet.close()
                    field.chosen(row.value)
                }

                background: Rectangle {
                    color: !row.isOption ? AppTheme.surfaceMuted
                           : row.current ? Qt.rgba(AppTheme.secondary.r, AppTheme.secondary.g, AppTheme.secondary.b, 0.14)
                           : row.hovered ? Qt.rgba(AppTheme.text.r, AppTheme.text.g, AppTheme.text.b, 0.04)
                           : "transparent"
                    radius: row.isOption ? 8 : 0
                }
                contentItem: RowLayout {
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: row.label
                        wrapMode: Text.Wrap
                        color: !row.isOption ? AppTheme.textMuted : row.selected ? AppTheme.primary : AppTheme.text
                        font.family: AppTheme.sansFamily
                        font.pixelSize: Math.round((row.isOption ? 16 : 12) * AppTheme.textScale)
                        font.weight: !row.isOption ? Font.ExtraBold : row.selected ? Font.Bold : Font.Normal
                        font.letterSpacing: row.isOption ? 0 : 0.3
                    }
                    Icon {
                        visible: row.selected
                        name: "check"
                        size: 20
                        color: AppTheme.primary
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.margins: 32
            visible: sheetModel.empty
            text: field.emptyLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.textMuted
            font.family: AppTheme.sansFamily
            font.pixelSize: Math.round(15 * AppTheme.textScale)
        }
    }
}
