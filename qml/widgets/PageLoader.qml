pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// Loads a screen by its Page id, or a stand-in while that screen is not part of the application yet.
// A change of `reloadKey` builds the screen anew.
Loader {
    id: loader

    property int page: Page.Unknown
    property var pageProperties: ({})
    property string pendingTitle
    property bool pendingCanGoBack: true
    property string reloadKey

    function load() {
        source = ""
        if (!Navigator.isPending(page)) {
            setSource(Navigator.pageUrl(page), pageProperties)
            return
        }
        const stand = { canGoBack: pendingCanGoBack }
        if (pendingTitle !== "")
            stand.title = pendingTitle
        setSource(Navigator.pageUrl(page), stand)
    }

    // A page built anew is the one about to show: it is built at once, even where the first build
    // was spread across frames.
    onReloadKeyChanged: if (status !== Loader.Null) {
        asynchronous = false
        load()
    }
    Component.onCompleted: load()
}
