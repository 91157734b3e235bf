import QtQuick
import Quillora.App
import Quillora

// The bottom page of the navigation stack: the screen the root state's routing picks.
Item {
    id: root

    Loader {
        id: current
        anchors.fill: parent
        sourceComponent: {
            switch (AppScope.view) {
            case AppScope.StartupError: return startupError
            case AppScope.ProfilePicker: return picker
            case AppScope.Welcome: return welcome
            case AppScope.GlobalPlacement: return globalPlacement
            case AppScope.Home: return home
            default: return splash
            }
        }
    }

    Component {
        id: splash
        SplashScreen { title: AppScope.t(AppScope.lang, "app.title") }
    }
    Component {
        id: startupError
        StartupErrorScreen {
            lang: AppScope.lang
            error: AppScope.startupError
            onRetryRequested: AppScope.retry()
        }
    }
    Component {
        id: picker
        ProfilePickerScreen {}
    }
    Component {
        id: welcome
        WelcomeScreen {}
    }
    Component {
        id: home
        HomeShell {}
    }
    Component {
        id: globalPlacement
        PageLoader {
            page: "GlobalPlacementScreen"
            pendingCanGoBack: false
        }
    }
}
