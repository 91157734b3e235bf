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
            title: Strings.t("app.title")
            leadingIcon: AppScope.hasRegisteredProfiles ? "arrow_back" : ""
            leadingTooltip: Strings.t("profiles.back")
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
                        text: Strings.t("app.title")
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        text: Strings.t("welcome.tagline")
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
                        text: Strings.t("welcome.intro")
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 20
                        spacing: 8
                        FeatureRow {
                            Layout.fillWidth: true
                            iconName: "wifi_off"
                            label: Strings.t("welcome.feature.offline")
                        }
                        FeatureRow {
                            Layout.fillWidth: true
                            iconName: "school"
                            label: Strings.t("welcome.feature.quiz")
                        }
                        FeatureRow {
                            Layout.fillWidth: true
                            iconName: "cloud_sync"
                            label: Strings.t("welcome.feature.sync")
                        }
                    }
                    ClayButton {
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        expand: true
                        text: Strings.t("welcome.cta")
                        iconName: "arrow_forward"
                        onClicked: Navigator.open(Page.Register)
                    }
                    ClayButton {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        expand: true
                        variant: ClayButton.Secondary
                        text: Strings.t("restore.link")
                        iconName: "history"
                        onClicked: Navigator.open(Page.Restore)
                    }
                }
            }
        }
    }
}
