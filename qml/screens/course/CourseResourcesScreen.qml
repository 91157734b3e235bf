pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The resources of one module: its title, then the panel of documents and links.
ScreenPage {
    id: screen
    screenModel: resources

    property string courseId

    CourseResourcesViewModel {
        id: resources
        objectName: "courseResources"
        courseId: screen.courseId
        onSnackBar: message => SnackBar.show(message)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: resources.t("resources.title")
            leadingIcon: "arrow_back"
            leadingTooltip: resources.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }
        CenteredScroll {
            objectName: "resourcesScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            maxWidth: 1200
            centreVertically: false

            ColumnLayout {
                width: parent.width
                spacing: 24
                AppText {
                    Layout.fillWidth: true
                    visible: text !== ""
                    role: AppTheme.TitleMedium
                    heading: true
                    wrapMode: Text.Wrap
                    text: resources.title
                }
                CourseResourcesPanel {
                    Layout.fillWidth: true
                    resources: resources
                }
            }
        }
    }

    // No program of the computer opens the downloaded file: offer its folder instead.
    ConfirmDialog {
        id: unopenedDialog
        objectName: "unopenedDialog"
        title: resources.t("resources.noAppTitle")
        message: resources.t("resources.noAppBody")
        yesText: resources.t("resources.showInFolder")
        noText: resources.t("common.cancel")
        onAnswered: yes => yes ? resources.showUnopenedInFolder() : resources.dismissUnopened()
    }
    Connections {
        target: resources
        function onUnopenedChanged() {
            if (resources.unopenedId !== "")
                unopenedDialog.open()
        }
    }
}
