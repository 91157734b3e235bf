pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One legal document (terms of use or privacy policy) in the interface language.
Rectangle {
    id: screen

    property int document: LegalViewModel.TermsOfUse

    color: AppTheme.background

    LegalViewModel {
        id: legal
        document: screen.document
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            Layout.fillWidth: true
            title: legal.title
            showTopActions: false
            leadingIcon: "arrow_back"
            leadingTooltip: Strings.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }
        CenteredScroll {
            Layout.fillWidth: true
            Layout.fillHeight: true
            maxWidth: 760

            ClayCard {
                width: parent.width
                inset: 24
                implicitHeight: body.implicitHeight + 48

                Text {
                    id: body
                    width: parent.width
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    text: legal.body
                    color: AppTheme.text
                    linkColor: AppTheme.primary
                    lineHeight: 1.55
                    font: AppTheme.fonts[AppTheme.BodyMedium]
                    onLinkActivated: link => UrlLauncher.open(link)
                }
            }
        }
    }
}
