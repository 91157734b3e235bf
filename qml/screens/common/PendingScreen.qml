pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Stands in for a page that is not part of the application yet.
Rectangle {
    id: page

    property string title: Strings.t("app.title")
    property bool canGoBack: true

    color: AppTheme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            Layout.fillWidth: true
            title: page.title
            leadingIcon: page.canGoBack ? "arrow_back" : ""
            leadingTooltip: Strings.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }
        EmptyState {
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "construction"
            title: page.title
            message: Strings.t("common.pending")
        }
    }
}
