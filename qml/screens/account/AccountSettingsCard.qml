pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Language, appearance, sync interval, text size, reading voice and speed; each change applies at
// once. Ends with when this profile last synchronised.
AccountCard {
    id: card

    required property AccountViewModel account

    signal intervalPickerRequested()

    title: account.t("account.settings")

    component SettingLabel: AppText {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 4
        role: AppTheme.FieldLabel
    }

    SettingLabel { text: card.account.t("profile.language") }
    SegmentedControl {
        objectName: "languageControl"
        Layout.fillWidth: true
        accessibleName: card.account.t("profile.language")
        segments: card.account.languages
        onChosen: index => card.account.chooseLanguage(index)
    }
    SettingLabel { text: card.account.t("account.appearance") }
    SegmentedControl {
        objectName: "themeControl"
        Layout.fillWidth: true
        accessibleName: card.account.t("account.appearance")
        segments: card.account.themes
        onChosen: index => card.account.chooseTheme(index)
    }
    SettingLabel { text: card.account.t("account.syncDelay") }
    MenuRow {
        objectName: "syncDelayRow"
        Layout.fillWidth: true
        iconName: "sync"
        title: card.account.syncDelayText
        subtitle: card.account.lastSyncText
        onClicked: card.intervalPickerRequested()
    }
    SettingLabel { text: card.account.t("account.textSize") }
    TextSizeStepper {
        Layout.fillWidth: true
        account: card.account
    }
    SettingLabel { text: card.account.t("account.tts") }
    MenuRow {
        objectName: "voiceRow"
        Layout.fillWidth: true
        iconName: "record_voice_over"
        title: card.account.t("account.ttsVoice")
        subtitle: card.account.voiceSubtitle
        onClicked: card.account.openVoicePicker()
    }
    SettingLabel {
        Layout.topMargin: 8
        text: card.account.t("account.ttsSpeed")
    }
    SegmentedControl {
        objectName: "speedControl"
        Layout.fillWidth: true
        accessibleName: card.account.t("account.ttsSpeed")
        segments: card.account.speeds
        onChosen: index => card.account.chooseSpeed(index)
    }
}
