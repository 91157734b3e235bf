pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App
import Quillora

// The base of every page that has a view model, whether the navigation stack shows it or it is
// one of the home shell's tabs. It drives the model's life cycle (`activated` when the page is
// created, and again each time it shows because a page above it closed: the model decides
// whether that reloads) and carries the model's page requests to the navigator, so that no page
// wires its own reloading or navigation.
Rectangle {
    id: page

    property ScreenModel screenModel
    // Loads within the page's first frame instead of right after it (a lesson shows its text at
    // once, so that the keyboard focus and the reading position have something to land on).
    property bool loadsAtOnce: false

    color: AppTheme.background

    Component.onCompleted: {
        if (page.loadsAtOnce)
            page.activate()
        else
            Qt.callLater(page.activate)
    }

    function activate() {
        if (page.screenModel)
            page.screenModel.activated()
    }

    Connections {
        target: page.screenModel
        function onNavigationRequested(request: pageRequest) { Navigator.navigate(request) }
    }
    Connections {
        target: Navigator
        // The page in sight once the page above has gone; the page on its way out is still
        // visible while it leaves, and is left alone.
        function onReturned() {
            if (page.visible && page.StackView.status !== StackView.Deactivating)
                page.activate()
        }
    }
}
