pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The bar at the top of a page: an optional leading button, the title and the page's actions.
// The title is the page's heading for screen readers, and names the window while the page shows.
Rectangle {
    id: bar

    property string title
    property string leadingIcon
    property string leadingTooltip
    property bool showTopActions: true
    default property alias actions: trailing.data

    signal leadingTriggered()

    implicitHeight: 64
    color: AppTheme.background

    // The window is named after the page on show (its bar is the one visible).
    function nameWindow() {
        const window = bar.Window.window
        if (!window || !bar.visible || bar.title === "")
            return
        const appTitle = Strings.t("app.title")
        window.title = bar.title === appTitle ? appTitle
                       : Strings.t("a11y.windowTitle").replace("{page}", bar.title)
    }
    onVisibleChanged: {
        nameWindow()
        if (bar.visible)
            Qt.callLater(bar.takeLostFocus)
    }
    onTitleChanged: nameWindow()
    Component.onCompleted: {
        nameWindow()
        Qt.callLater(bar.takeLostFocus)
    }

    // A page that opens where the keyboard focus was lost (the button pressed went with the page
    // before) takes it on its first control, so that the keyboard and screen readers go on from
    // the new page rather than from nowhere.
    function takeLostFocus() {
        const window = bar.Window.window
        if (!window || !bar.visible)
            return
        const focused = window.activeFocusItem
        if (focused && focused !== window.contentItem && focused.visible)
            return
        const first = bar.nextItemInFocusChain(true)
        if (first && first.visible)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.leadingIcon !== "" ? 4 : 16
        spacing: 4
        // The back button's focus ring stands clear of the title beside it.
        IconButton {
            Layout.rightMargin: 6
            objectName: "appBarLeading"
            visible: bar.leadingIcon !== ""
            iconName: bar.leadingIcon
            tooltip: bar.leadingTooltip
            onClicked: bar.leadingTriggered()
        }
        AppText {
            objectName: "appBarTitle"
            Layout.fillWidth: true
            role: AppTheme.TopBarTitle
            heading: true
            text: bar.title
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            lineHeight: 1.2
        }
        RowLayout {
            id: trailing
            spacing: 0
        }
        TopActions {
            visible: bar.showTopActions
        }
    }
}
