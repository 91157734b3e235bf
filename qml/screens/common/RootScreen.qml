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

    Loader {
        id: current
        anchors.fill: parent
        source: root.screenUrl
    }
    Connections {
        target: current.item
        ignoreUnknownSignals: true
        function onRetryRequested() { AppScope.retry() }
    }
}
