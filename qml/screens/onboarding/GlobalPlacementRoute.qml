pragma ComponentBehavior: Bound
import QtQuick
import Quillora.App
import Quillora

// The global placement test, or a stand-in while that screen is not part of the application.
PageLoader {
    page: Page.GlobalPlacement
    pendingCanGoBack: false
}
