pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The first page of a profile without a learner: what the application offers, and the ways in.
Rectangle {
    id: screen

    color: AppTheme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: AppScope.t(AppScope.lang, "app.title")
            leadingIcon: AppScope.hasRegisteredProfiles ? "arrow_back" : ""
            leadingTooltip: AppScope.t(AppScope.lang, "profiles.back")
            onLeadingTriggered: AppScope.showProfiles()
        }
        CenteredScroll {
            Layout.fillWidth: true
            Layout.fillHeight: true
            maxWidth: 520

            ClayCard {
                width: parent.width
                inset: 32
                implicitHeight: column.implicitHeight + 64

                ColumnLayout {
                    id: column
                    width: parent.width
                    spacing: 0

                    AppLogo {
                        Layout.alignment: Qt.AlignHCenter
                        size: 72
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        role: AppTheme.DisplaySmall
                        heading: true
                        horizontalAlignment: Text.AlignHCenter
                        text: AppScope.t(AppScope.lang, "app.title")
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        text: AppScope.t(AppScope.lang, "welcome.tagline")
                        color: AppTheme.primary
                        role: AppTheme.SerifTitle
                        lineHeight: 1
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        horizontalAlignment: Text.AlignHCenter
                        color: AppTheme.textMuted
                        lineHeight: 1.55
                        text: AppScope.t(AppScope.lang, "welcome.intro")
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 20
                        spacing: 8
                        FeatureRow {
                            Layout.fillWidth: true
                            iconName: "wifi_off"
                            label: AppScope.t(AppScope.lang, "welcome.feature.offline")
                        }
                        FeatureRow {
                            Layout.fillWidth: true
                            iconName: "school"
                            label: AppScope.t(AppScope.lang, "welcome.feature.quiz")
                        }
                        FeatureRow {
                            Layout.fillWidth: true
                            iconName: "cloud_sync"
                            label: AppScope.t(AppScope.lang, "welcome.feature.sync")
                        }
                    }
                    ClayButton {
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        expand: true
                        text: AppScope.t(AppScope.lang, "welcome.cta")
                        iconName: "arrow_forward"
                        onClicked: Navigator.push("RegisterScreen")
                    }
                    ClayButton {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        expand: true
                        variant: ClayButton.Secondary
                        text: AppScope.t(AppScope.lang, "restore.link")
                        iconName: "history"
                        onClicked: Navigator.push("RestoreScreen")
                    }
                }
            }
        }
    }
}
