pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One resource: icon and title, description, size and offline badges, then its actions — open
// a link; download a file, follow and cancel its download; open or delete the downloaded copy.
ClayCard {
    id: tile

    required property string resourceId
    required property string title
    required property string description
    required property bool link
    required property string sizeText
    required property bool available
    required property int action
    required property int percent
    required property bool progressKnown
    required property string progressText
    required property CourseResourcesViewModel texts

    signal downloadRequested()
    signal cancelRequested()
    signal openRequested()
    signal removeRequested()

    objectName: "resourceTile:" + resourceId
    inset: 24
    implicitHeight: content.implicitHeight + 2 * inset

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignTop
                name: tile.link ? "link" : "description"
                color: AppTheme.primary
            }
            AppText {
                Layout.fillWidth: true
                role: AppTheme.TitleMedium
                wrapMode: Text.Wrap
                text: tile.title
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: tile.description !== ""
            wrapMode: Text.Wrap
            color: AppTheme.textMuted
            text: tile.description
        }
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: tile.sizeText !== "" || tile.available
            spacing: 8
            InfoBadge {
                visible: tile.sizeText !== ""
                iconName: "storage"
                label: tile.sizeText
            }
            InfoBadge {
                objectName: "availableBadge:" + tile.resourceId
                visible: tile.available
                iconName: "offline_pin"
                label: tile.texts.t("resources.available")
            }
        }

        // The action area, by state.
        ClayButton {
            objectName: "openLinkButton:" + tile.resourceId
            Layout.topMargin: 16
            visible: tile.action === CourseResourcesViewModel.OpenLink
            variant: ClayButton.Secondary
            iconName: "open_in_new"
            text: tile.texts.t("resources.openLink")
            Accessible.description: tile.title
            onClicked: tile.openRequested()
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 16
            visible: tile.action === CourseResourcesViewModel.Downloading
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Spinner {
                    implicitWidth: 18
                    implicitHeight: 18
                    strokeWidth: 2
                    accessibleName: tile.texts.t("resources.downloading")
                }
                AppText {
                    text: tile.texts.t("resources.downloading")
                }
                AppText {
                    objectName: "progressText:" + tile.resourceId
                    Layout.fillWidth: true
                    color: AppTheme.textMuted
                    elide: Text.ElideRight
                    text: tile.progressText
                }
                ClayButton {
                    objectName: "cancelDownloadButton:" + tile.resourceId
                    variant: ClayButton.Ghost
                    iconName: "close"
                    text: tile.texts.t("common.cancel")
                    Accessible.description: tile.title
                    onClicked: tile.cancelRequested()
                }
            }
            ClayProgressBar {
                Layout.fillWidth: true
                visible: tile.progressKnown
                percent: tile.percent
                barHeight: 8
            }
        }
        ClayButton {
            objectName: "downloadButton:" + tile.resourceId
            Layout.topMargin: 16
            visible: tile.action === CourseResourcesViewModel.Download
            variant: ClayButton.Primary
            iconName: "download"
            text: tile.texts.t("resources.download")
            Accessible.description: tile.title
            onClicked: tile.downloadRequested()
        }
        RowLayout {
            Layout.topMargin: 16
            visible: tile.action === CourseResourcesViewModel.OpenOrRemove
            spacing: 8
            ClayButton {
                objectName: "openButton:" + tile.resourceId
                variant: ClayButton.Secondary
                iconName: "folder_open"
                text: tile.texts.t("resources.open")
                Accessible.description: tile.title
                onClicked: tile.openRequested()
            }
            ClayButton {
                objectName: "removeButton:" + tile.resourceId
                variant: ClayButton.Ghost
                iconName: "delete"
                text: tile.texts.t("resources.remove")
                Accessible.description: tile.title
                onClicked: tile.removeRequested()
            }
        }
    }
}
