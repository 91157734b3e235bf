pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// A module's resources and what can be done with them: a spinner while they load, then the
// section title, the error line of a failed download, and one tile per resource.
Item {
    id: panel

    required property CourseResourcesViewModel resources

    implicitHeight: panel.resources.loading ? spinner.implicitHeight + 48 : list.implicitHeight

    Spinner {
        id: spinner
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        visible: panel.resources.loading
    }

    ColumnLayout {
        id: list
        width: parent.width
        visible: !panel.resources.loading
        spacing: 16

        SectionTitle {
            Layout.fillWidth: true
            title: panel.resources.t("resources.title")
        }
        AppText {
            objectName: "resourcesError"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.Wrap
            color: AppTheme.danger
            text: panel.resources.errorText
            Accessible.role: Accessible.AlertMessage
        }
        AppText {
            objectName: "resourcesEmpty"
            Layout.fillWidth: true
            visible: panel.resources.empty
            wrapMode: Text.Wrap
            color: AppTheme.textMuted
            text: panel.resources.t("resources.empty")
        }
        Repeater {
            model: panel.resources.tiles
            ResourceTile {
                Layout.fillWidth: true
                texts: panel.resources
                onDownloadRequested: panel.resources.download(resourceId)
                onCancelRequested: panel.resources.cancelDownload(resourceId)
                onOpenRequested: panel.resources.open(resourceId)
                onRemoveRequested: panel.resources.remove(resourceId)
            }
        }
    }
}
