pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The reading voice: automatic, or one of the installed voices of the interface language, each
// with a sample to hear first. An engine may list hundreds: each voice's variants come under it,
// a filter narrows the list, and the arrows and Page Up/Down move through it.
BottomSheet {
    id: sheet

    required property AccountViewModel account

    objectName: "voiceSheet"
    title: account.t("account.ttsVoice")
    listContent: true
    onClosed: account.voicePickerClosed()
    onOpened: automaticRow.forceActiveFocus()

    SheetChoiceRow {
        id: automaticRow
        objectName: "automaticVoiceRow"
        iconName: "auto_awesome"
        title: sheet.account.t("account.ttsVoiceAuto")
        current: sheet.account.automaticVoice
        KeyNavigation.down: sheet.account.noVoices ? null : filter
        onClicked: {
            sheet.close()
            sheet.account.chooseAutomaticVoice()
        }
    }
    AppText {
        objectName: "noVoicesNote"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: sheet.account.noVoices
        role: AppTheme.BodySmall
        color: AppTheme.textMuted
        text: sheet.account.t("account.ttsNoVoices")
    }
    SearchField {
        id: filter
        objectName: "voiceFilter"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        visible: !sheet.account.noVoices
        text: sheet.account.voiceFilter
        hint: sheet.account.t("account.ttsVoiceFilter")
        onTextEdited: sheet.account.voiceFilter = text
        onCleared: sheet.account.voiceFilter = ""
        KeyNavigation.up: automaticRow
        Keys.onDownPressed: voiceList.forceActiveFocus()
        onAccepted: voiceList.forceActiveFocus()
    }
    ListView {
        id: voiceList
        objectName: "voiceList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        visible: count > 0
        clip: true
        model: sheet.account.voices
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: true
        // End on a list of hundreds of voices jumps there at once instead of gliding for a minute.
        highlightMoveDuration: 100
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: sheet.title
        ScrollBar.vertical: AppScrollBar {}

        // The list is one Tab stop: Tab and Shift+Tab leave it from any row, the arrows move
        // within it and Right reaches a row's sample button.
        function leave(forward) {
            const next = voiceList.nextItemInFocusChain(forward)
            if (next)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }

        // The rows a page holds, for Page Up and Page Down.
        function pageRows() {
            const rowHeight = currentItem ? currentItem.height : 52
            return Math.max(1, Math.floor(height / rowHeight) - 1)
        }
        Keys.onUpPressed: event => {
            if (currentIndex <= 0)
                filter.forceActiveFocus()
            else
                decrementCurrentIndex()
        }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_PageDown) {
                currentIndex = Math.min(count - 1, currentIndex + pageRows())
                event.accepted = true
            } else if (event.key === Qt.Key_PageUp) {
                currentIndex = Math.max(0, currentIndex - pageRows())
                event.accepted = true
            } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                currentIndex = event.key === Qt.Key_Home ? 0 : count - 1
                event.accepted = true
            }
        }
        onActiveFocusChanged: if (activeFocus) {
            if (currentIndex < 0)
                currentIndex = 0
            else if (currentItem)
                currentItem.forceActiveFocus()
        }
        onCurrentItemChanged: if (voiceList.activeFocus && currentItem) currentItem.forceActiveFocus()

        delegate: SheetChoiceRow {
            id: voiceRow
            required property int index
            required property string voiceId
            required property string voiceName
            required property string voiceLocale
            required property bool variant
            required property string sampleName
            required current
            width: ListView.view.width
            // A variant sits under its voice, indented.
            leftPadding: variant ? 40 : 12
            title: voiceName
            subtitle: voiceLocale
            activeFocusOnTab: false
            onActiveFocusChanged: if (activeFocus) voiceList.currentIndex = index
            Keys.onTabPressed: voiceList.leave(true)
            Keys.onBacktabPressed: voiceList.leave(false)
            Keys.onRightPressed: sample.forceActiveFocus(Qt.TabFocusReason)
            onClicked: {
                sheet.close()
                sheet.account.chooseVoice(voiceId)
            }
            IconButton {
                id: sample
                activeFocusOnTab: false
                Keys.onLeftPressed: voiceRow.forceActiveFocus(Qt.BacktabFocusReason)
                Keys.onTabPressed: voiceList.leave(true)
                Keys.onBacktabPressed: voiceList.leave(false)
                iconName: "play_arrow"
                iconColor: AppTheme.primary
                tooltip: sheet.account.t("account.ttsTest")
                accessibleName: voiceRow.sampleName
                onClicked: sheet.account.playSample(voiceRow.voiceId)
            }
        }
    }
}
