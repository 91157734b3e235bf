pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The reading voice: automatic, or one of the installed voices of the interface language, each
// with a sample to hear first.
BottomSheet {
    id: sheet

    required property AccountViewModel account

    objectName: "voiceSheet"
    title: account.t("account.ttsVoice")
    onClosed: account.voicePickerClosed()

    SheetChoiceRow {
        objectName: "automaticVoiceRow"
        iconName: "auto_awesome"
        title: sheet.account.t("account.ttsVoiceAuto")
        current: sheet.account.automaticVoice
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
    Repeater {
        model: sheet.account.voices
        SheetChoiceRow {
            id: voiceRow
            required property string voiceId
            required property string voiceName
            required property string voiceLocale
            required current
            title: voiceName
            subtitle: voiceLocale
            onClicked: {
                sheet.close()
                sheet.account.chooseVoice(voiceId)
            }
            IconButton {
                iconName: "play_arrow"
                iconColor: AppTheme.primary
                tooltip: sheet.account.t("account.ttsTest")
                onClicked: sheet.account.playSample(voiceRow.voiceId)
            }
        }
    }
}
