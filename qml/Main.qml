pragma ComponentBehavior: Bound
import QtQml
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quillora.App
import Quillora

// The application window: one navigation stack over the root state's current screen.
ApplicationWindow {
    id: window

    // Where the learner left it, within the screen; the preferred size on a first start.
    x: WindowPlacement.initialX
    y: WindowPlacement.initialY
    width: WindowPlacement.initialWidth
    height: WindowPlacement.initialHeight
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    Component.onCompleted: {
        if (WindowPlacement.initialMaximized)
            window.showMaximized()
        WindowPlacement.follow(window)
    }
    title: Strings.t("app.title")
    // Each page names the window as it shows; screen readers hear the new name, since some of
    // them no longer say a window's title when it changes. Said once the page is built: while a
    // long page is being created, screen readers drop the flood of events that comes with it.
    onTitleChanged: pageAnnouncementDelay.restart()
    color: AppTheme.background
    font.family: AppTheme.sansFamily
    // A focus lost (the control that held it went away with what it did, a dialog closed over
    // a button no longer there) goes back to the page shown, never left on the bare window.
    onActiveFocusItemChanged: if (window.active) Qt.callLater(pages.focusPage)

    Binding { target: AppTheme; property: "dark"; value: AppScope.settings.isDark }
    Binding { target: AppTheme; property: "textScale"; value: AppScope.settings.textScale }

    Announcement {
        id: pageAnnouncement
        objectName: "pageAnnouncement"
    }
    Timer {
        id: pageAnnouncementDelay
        interval: 1500
        onTriggered: pageAnnouncement.announce(window.title)
    }
    // Outcomes (a result, a message, something done) are said a moment after they show, for the
    // same reason; two close together are said together.
    Announcement {
        id: outcomeAnnouncement
        objectName: "outcomeAnnouncement"
    }
    Timer {
        id: outcomeDelay
        property string pending
        interval: 1000
        onTriggered: {
            outcomeAnnouncement.announce(outcomeDelay.pending)
            outcomeDelay.pending = ""
        }
    }
    Connections {
        target: ScreenReader
        function onSpoken(text) {
            outcomeDelay.pending = outcomeDelay.pending === "" ? text : outcomeDelay.pending + " " + text
            outcomeDelay.restart()
        }
    }

    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        initialItem: RootScreen {}

        // Escape and Alt+Left go back from a pushed page (dialogs and sheets take Escape first).
        Keys.onEscapePressed: event => { event.accepted = pages.depth > 1; if (pages.depth > 1) Navigator.pop() }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier) && pages.depth > 1) {
                Navigator.pop()
                event.accepted = true
            }
        }
        // A page that comes on screen takes the keyboard focus on its first control, so that the
        // keyboard and screen readers start from it rather than from a page that is gone.
        function focusPage() {
            const page = pages.currentItem
            if (!page || pages.busy)
                return
            // A dialog or sheet opened meanwhile, or a control of the new page already chosen,
            // keeps the focus.
            const current = window.activeFocusItem
            if ((current && current.visible && current !== page && focusWithin(page)) || focusWithin(T.Overlay.overlay))
                return
            if (!ScreenReader.focusInto(page))
                page.forceActiveFocus(Qt.OtherFocusReason)
        }
        // At once after a push, replace or pop, while the page that held the focus is still
        // there: the focus goes straight from the control pressed to the new page, never through
        // the bare window, which screen readers would announce before the page.
        function focusNewPage() {
            const page = pages.currentItem
            if (page && !focusWithin(T.Overlay.overlay))
                ScreenReader.focusInto(page)
        }
        function focusWithin(item) {
            for (let p = window.activeFocusItem; p; p = p.parent) {
                if (p === item)
                    return true
            }
            return false
        }
        onBusyChanged: if (!busy) Qt.callLater(focusPage)
        onCurrentItemChanged: Qt.callLater(focusPage)
    }

    Connections {
        target: Navigator
        function onPushRequested(url, properties) { pages.push(url, properties); pages.focusNewPage() }
        function onReplaceRequested(url, properties) { pages.replace(pages.currentItem, url, properties); pages.focusNewPage() }
        // The page uncovered is told it shows again (ScreenPage), once it is the current one.
        function onPopRequested() {
            if (pages.depth <= 1)
                return
            pages.pop()
            pages.focusNewPage()
            Navigator.returned()
        }
        function onPopToRootRequested() {
            if (pages.depth <= 1)
                return
            pages.pop(null)
            pages.focusNewPage()
            Navigator.returned()
        }
    }
    // A new first screen (another profile, registration done, logout) starts a fresh stack.
    Connections {
        target: AppScope
        function onViewChanged() {
            pages.pop(null, StackView.Immediate)
            Qt.callLater(pages.focusPage)
        }
    }

    SnackBarHost {}

    // The profile's work was put back to a backup (damage found at the opening, or the learner's
    // request): said once the screen it lands on is shown, until the learner has read it.
    RecoveryNoticeModel {
        id: recoveryNotice
    }
    ConfirmDialog {
        id: recoveryDialog
        objectName: "recoveryDialog"
        readonly property bool wanted: recoveryNotice.shown && AppScope.ready
        title: recoveryNotice.title
        message: recoveryNotice.message
        yesText: recoveryNotice.t("recovery.ok")
        onWantedChanged: if (recoveryDialog.wanted) recoveryDialog.open()
        Component.onCompleted: if (recoveryDialog.wanted) recoveryDialog.open()
        onClosed: recoveryNotice.dismiss()
    }
}
