pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// Loads a screen by its Page id. A change of `reloadKey` builds the screen anew.
Loader {
    id: loader

    property int page: Page.Unknown
    property var pageProperties: ({})
    property string reloadKey

    function load() {
        source = ""
        setSource(Navigator.pageUrl(page), pageProperties)
    }

    // A page built anew is the one about to show: it is built at once, even where the first build
    // was spread across frames.
    onReloadKeyChanged: if (status !== Loader.Null) {
        asynchronous = false
        load()
    }
    Component.onCompleted: load()
}
