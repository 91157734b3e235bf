pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// One lesson of a module: its text, read aloud on demand, marked done once read to its end; the
// module's contents beside it on wide windows; the way to the previous and next items below.
ScreenPage {
    id: screen
    screenModel: lesson
    loadsAtOnce: true

    property string courseId
    property int index
    property string learnerId
    readonly property bool wide: AppTheme.isWide(width)
    // Scroll figures count only once the lesson shown has been laid out and drawn.
    property bool settled: false

    function reportScroll() {
        if (settled && lesson.loaded && flick.height > 0)
            lesson.updateScroll(flick.contentY, flick.contentHeight - flick.height)
    }

    LessonViewModel {
        id: lesson
        objectName: "lesson"
        courseId: screen.courseId
        index: screen.index
        learnerId: screen.learnerId
        onSnackBar: message => SnackBar.show(message)
        onScrollToTopRequested: {
            screen.settled = false
            flick.contentY = 0
            // Another lesson shows in place: the keyboard and screen readers go on from its text,
            // which is named with its title, rather than from the button that went away.
            screen.focusTextIfFocusWentAway()
        }
    }

    function focusTextIfFocusWentAway() {
        // The button pressed may already be gone (Next is hidden again behind the hint).
        let inNavBar = false
        let inPage = false
        for (let p = screen.Window.activeFocusItem; p; p = p.parent) {
            inNavBar = inNavBar || p === navBar
            inPage = inPage || p === screen
        }
        if (inNavBar || !inPage)
            flick.forceActiveFocus(Qt.TabFocusReason)
    }
    StackView.onRemoved: lesson.leave()

    Connections {
        target: screen.Window.window
        enabled: !screen.settled
        function onFrameSwapped() {
            screen.settled = true
            screen.reportScroll()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: lesson.t("course.lesson")
            leadingIcon: "arrow_back"
            leadingTooltip: Strings.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // One panel for the whole stay: it follows the lesson shown.
            // Always there and hidden on narrow windows: destroying it while the row rearranges
            // (a window shrinking past the breakpoint) crashed Qt's layouts and left its column
            // empty.
            CourseTocPanel {
                id: contentsPanel
                Layout.fillHeight: true
                Layout.preferredWidth: 320
                visible: screen.wide
                courseId: screen.courseId
                learnerId: screen.learnerId
                currentIndex: lesson.position
                onSelected: position => lesson.moveTo(position)
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Flickable {
                    id: flick
                    objectName: "lessonScroll"
                    readonly property real columnWidth: screen.wide ? Math.min(760, width - 48) : width - 48
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: column.implicitHeight + 48
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: AppScrollBar {}
                    onContentYChanged: screen.reportScroll()
                    onContentHeightChanged: screen.reportScroll()
                    onHeightChanged: screen.reportScroll()

                    // The text scrolls from the keyboard too: one Tab stop, then the arrows,
                    // Page Up/Down, Home and End, as in a document.
                    function scrollBy(delta) {
                        contentY = Math.max(0, Math.min(contentHeight - height, contentY + delta))
                    }
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Pane
                    Accessible.name: lesson.title
                    Keys.onUpPressed: scrollBy(-48)
                    Keys.onDownPressed: scrollBy(48)
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Space)
                            scrollBy(height - 48)
                        else if (event.key === Qt.Key_PageUp)
                            scrollBy(48 - height)
                        else if (event.key === Qt.Key_Home)
                            scrollBy(-contentHeight)
                        else if (event.key === Qt.Key_End)
                            scrollBy(contentHeight)
                        else
                            return
                        event.accepted = true
                    }

                    RevealFocus { flickable: flick }
                    FocusRing {
                        parent: flick
                        gap: -4
                        shown: flick.activeFocus
                    }

                    ColumnLayout {
                        id: column
                        x: (flick.width - width) / 2
                        y: 24
                        width: flick.columnWidth
                        spacing: 16
                        visible: lesson.loaded

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            InfoBadge {
                                iconName: "menu_book"
                                label: lesson.itemLabel
                            }
                            Item { Layout.fillWidth: true }
                            StatusPill {
                                objectName: "lessonStatus"
                                status: lesson.reachedEnd ? StatusPill.Done : StatusPill.Todo
                                label: lesson.statusLabel
                            }
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: lesson.title
                            role: AppTheme.DisplaySmall
                            heading: true
                        }
                        TtsButton {
                            readText: lesson.speechText
                        }
                        ClayCard {
                            Layout.fillWidth: true
                            inset: 24
                            implicitHeight: body.implicitHeight + 48
                            AppHtml {
                                id: body
                                width: parent.width
                                html: lesson.bodyHtml
                                lang: lesson.lang
                                onAction: name => lesson.runAction(name)
                            }
                        }
                    }
                }

                LessonNavBar {
                    id: navBar
                    Layout.fillWidth: true
                    viewModel: lesson
                    onScrollOnRequested: flick.scrollBy(flick.height - 48)
                }
            }
        }
    }
}
