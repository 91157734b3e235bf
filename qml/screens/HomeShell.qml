import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The four main tabs, kept alive in a stack, with a side rail on wide windows and a bottom bar
// on narrow ones.
Rectangle {
    id: shell

    readonly property bool wide: AppTheme.isWide(width)

    color: AppTheme.background

    HomeShellModel {
        id: navigation
        objectName: "homeShellModel"
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideRail {
            Layout.fillHeight: true
            visible: shell.wide
            navigation: navigation
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: navigation.selectedIndex

                Repeater {
                    model: navigation.labelKeys
                    delegate: PageLoader {
                        id: tab
                        required property int index
                        objectName: "tab-" + index
                        page: navigation.pages[index]
                        pageProperties: navigation.pageProperties(index)
                        pendingTitle: AppScope.t(AppScope.lang, navigation.labelKeys[index])
                        pendingCanGoBack: false
                        reloadKey: navigation.tabKeys[index]

                        Connections {
                            target: tab.item
                            ignoreUnknownSignals: true
                            function onShowAllCoursesRequested() { navigation.select(1) }
                        }
                    }
                }
            }
            BottomNav {
                Layout.fillWidth: true
                visible: !shell.wide
                navigation: navigation
            }
        }
    }
}
