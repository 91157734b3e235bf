import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// The application window: one navigation stack over the root state's current screen.
ApplicationWindow {
    id: window

    width: 1280
    height: 900
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: Strings.t("app.title")
    color: AppTheme.background
    font.family: AppTheme.sansFamily

    Binding { target: AppTheme; property: "dark"; value: AppScope.settings.isDark }
    Binding { target: AppTheme; property: "textScale"; value: AppScope.settings.textScale }

    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        initialItem: RootScreen {}
    }

    Connections {
        target: Navigator
        function onPushRequested(url, properties) { pages.push(url, properties) }
        function onPopRequested() { if (pages.depth > 1) pages.pop() }
        function onPopToRootRequested() { pages.pop(null) }
    }
    // A new first screen (another profile, registration done, logout) starts a fresh stack.
    Connections {
        target: AppScope
        function onViewChanged() { pages.pop(null, StackView.Immediate) }
    }

    SnackBarHost {}
}
