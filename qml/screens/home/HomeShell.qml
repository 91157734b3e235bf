pragma ComponentBehavior: Bound
import QtQml
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The four main tabs, kept alive in a stack, with a side rail on wide windows and a bottom bar
// on narrow ones. Only the selected tab and the navigation the window's width calls for are built
// before the shell's first frame; the hidden tabs follow right after it, and the other navigation
// when the width asks for it.
Rectangle {
    id: shell

    readonly property bool wide: AppTheme.isWide(width)
    // Until the shell has its width, neither navigation is built: the narrow one would be made
    // for nothing on a wide window.
    readonly property bool sized: width > 0

    color: AppTheme.background

    HomeShellModel {
        id: shellNav
        objectName: "homeShellModel"
    }
    FirstFrame {
        id: firstFrame
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Built only for the width that shows it. A Repeater rather than a Loader: Qt 6.4's
        // Loader cannot build an inline component under ComponentBehavior: Bound.
        Repeater {
            model: shell.sized && shell.wide ? 1 : 0
            SideRail {
                Layout.fillHeight: true
                objectName: "sideRail"
                navigation: shellNav
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: shellNav.selectedIndex

                Repeater {
                    model: shellNav.tabs
                    delegate: PageLoader {
                        id: tab
                        required property int index
                        required property var model
                        objectName: "tab-" + index
                        page: model.page
                        pageProperties: model.pageProperties
                        reloadKey: model.reloadKey
                        // Set in handlers rather than bound: a tab once built stays built, and a
                        // tab chosen while its first build is under way is finished at once
                        // instead of in slices.
                        active: false
                        Component.onCompleted: active = index === shellNav.selectedIndex
                        Connections {
                            target: firstFrame
                            function onDrawnChanged() {
                                if (tab.active)
                                    return
                                // Built in slices across frames, so that the shell answers input
                                // meanwhile.
                                tab.asynchronous = true
                                tab.active = true
                            }
                        }
                        Connections {
                            target: shellNav
                            function onSelectedIndexChanged() {
                                if (shellNav.selectedIndex !== tab.index)
                                    return
                                tab.asynchronous = false
                                tab.active = true
                            }
                        }

                        Connections {
                            target: tab.item
                            ignoreUnknownSignals: true
                            function onShowAllCoursesRequested() { shellNav.select(1) }
                        }
                    }
                }
            }
            Repeater {
                model: shell.sized && !shell.wide ? 1 : 0
                BottomNav {
                    Layout.fillWidth: true
                    objectName: "bottomNav"
                    navigation: shellNav
                }
            }
        }
    }
}
