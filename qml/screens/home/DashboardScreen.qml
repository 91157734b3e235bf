pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The home tab: greeting and overall progress, statistics, rewards, study time, the module to
// resume and the first enrolled modules.
ScreenPage {
    id: screen
    screenModel: dashboard

    // "See all": the home shell selects the My courses tab.
    signal showAllCoursesRequested()

    DashboardViewModel {
        id: dashboard
        objectName: "dashboardModel"
    }
    Shortcut {
        sequence: "F5"
        enabled: screen.visible
        onActivated: dashboard.load()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: dashboard.t("nav.home")
            IconButton {
                objectName: "refreshButton"
                iconName: "refresh"
                tooltip: dashboard.t("dashboard.refresh")
                onClicked: dashboard.load()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                anchors.centerIn: parent
                visible: dashboard.loading
            }
            CenteredScroll {
                objectName: "dashboardScroll"
                anchors.fill: parent
                visible: !dashboard.loading
                maxWidth: 1040
                centreVertically: false

                ColumnLayout {
                    id: dashboardColumn
                    width: parent.width
                    spacing: 24

                    DashboardHeroCard {
                        Layout.fillWidth: true
                        model: dashboard
                    }
                    // The column count and the tile width follow the page's column, never the grid's
                    // own width: a grid sized from itself never settles.
                    GridLayout {
                        id: stats
                        objectName: "statTiles"
                        readonly property int perRow: dashboard.tilesPerRow(dashboardColumn.width, AppTheme.textScale)
                        readonly property real tileWidth: (dashboardColumn.width - (perRow - 1) * 16) / perRow
                        Layout.fillWidth: true
                        columns: perRow
                        columnSpacing: 16
                        rowSpacing: 16
                        Repeater {
                            model: dashboard.stats
                            StatTile {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredWidth: stats.tileWidth
                                Layout.maximumWidth: stats.tileWidth
                            }
                        }
                    }
                    RewardsCard {
                        Layout.fillWidth: true
                        model: dashboard
                    }
                    StudyChart {
                        objectName: "studyChart"
                        Layout.fillWidth: true
                        visible: dashboard.hasStudyTime
                        model: dashboard
                    }
                    HighlightCard {
                        objectName: "highlightCard"
                        Layout.fillWidth: true
                        visible: dashboard.highlightKind === DashboardViewModel.Resume || dashboard.highlightKind === DashboardViewModel.Start
                        model: dashboard
                    }
                    AllDoneCard {
                        objectName: "allDoneCard"
                        Layout.fillWidth: true
                        visible: dashboard.highlightKind === DashboardViewModel.AllDone
                        title: dashboard.t("dashboard.allDone")
                        hint: dashboard.t("dashboard.allDoneHint")
                    }
                    ColumnLayout {
                        objectName: "yourCourses"
                        Layout.fillWidth: true
                        visible: dashboard.courses.count > 0
                        spacing: 8
                        SectionTitle {
                            objectName: "seeAll"
                            Layout.fillWidth: true
                            title: dashboard.t("dashboard.yourCourses")
                            actionText: dashboard.t("dashboard.seeAll")
                            onActionTriggered: screen.showAllCoursesRequested()
                        }
                        Repeater {
                            model: dashboard.courses
                            DashboardCourseRow {
                                Layout.fillWidth: true
                                onOpen: courseId => dashboard.openCourse(courseId)
                            }
                        }
                    }
                }
            }
        }
    }
}
