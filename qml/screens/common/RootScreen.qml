pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// The bottom page of the navigation stack: the screen the root state's routing picks. Screens
// are loaded by address, so that only the one shown is compiled into objects at start.
Item {
    id: root

    readonly property url screenUrl: {
        switch (AppScope.view) {
        case AppScope.StartupError: return Qt.resolvedUrl("StartupErrorScreen.qml")
        case AppScope.ProfilePicker: return Qt.resolvedUrl("../onboarding/ProfilePickerScreen.qml")
        case AppScope.Welcome: return Qt.resolvedUrl("../onboarding/WelcomeScreen.qml")
        case AppScope.GlobalPlacement: return Qt.resolvedUrl("../onboarding/GlobalPlacementScreen.qml")
        case AppScope.Home: return Qt.resolvedUrl("../home/HomeShell.qml")
        default: return Qt.resolvedUrl("../../widgets/SplashScreen.qml")
        }
    }

    // Two places take turns: the next screen is built beside the one shown and takes the keyboard
    // focus before the one shown goes, so that the focus never falls back on the bare window in
    // between (screen readers would announce that before the new screen).
    property bool firstShown: true
    readonly property Item current: (root.firstShown ? first.item : second.item) as Item

    Loader {
        id: first
        anchors.fill: parent
        visible: root.firstShown
    }
    Loader {
        id: second
        anchors.fill: parent
        visible: !root.firstShown
    }
    Component.onCompleted: show(root.screenUrl)
    onScreenUrlChanged: show(root.screenUrl)

    function show(url) {
        const shown = root.firstShown ? first : second
        if (String(shown.source) === String(url))
            return
        if (String(shown.source) === "") {
            shown.source = url
            return
        }
        const incoming = root.firstShown ? second : first
        incoming.source = url
        root.firstShown = !root.firstShown
        if (incoming.item)
            ScreenReader.focusInto(incoming.item)
        shown.source = ""
    }
    Connections {
        target: root.current
        ignoreUnknownSignals: true
        function onRetryRequested() { AppScope.retry() }
    }
}
