pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The modules as cards: the catalogue, or the learner's own modules ("My courses"). A grid on
// wide windows, a list on narrow ones; loaded again whenever the page shows again (back from a
// course page), with the refresh button or F5.
ScreenPage {
    id: screen
    screenModel: catalogue

    property bool enrolledOnly: false
    readonly property bool wide: AppTheme.isWide(Window.width)

    CourseListViewModel {
        id: catalogue
        objectName: "courseList"
        enrolledOnly: screen.enrolledOnly
    }

    Shortcut {
        sequence: "F5"
        enabled: screen.visible
        onActivated: catalogue.load()
    }

    function openCourse(courseId: string) {
        catalogue.openCourse(courseId)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: catalogue.title
            IconButton {
                objectName: "refreshButton"
                iconName: "refresh"
                tooltip: catalogue.t("courses.refresh")
                onClicked: catalogue.load()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: catalogue.loading
            Spinner { anchors.centerIn: parent }
        }

        Flickable {
            id: scroll
            objectName: "courseScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !catalogue.loading
            clip: true
            contentWidth: width
            contentHeight: Math.max(height + 1, (catalogue.empty ? emptyState.height : cards.height) + 48)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            RevealFocus {
                flickable: scroll
            }

            EmptyState {
                id: emptyState
                objectName: "courseListEmpty"
                visible: catalogue.empty
                y: 24
                width: scroll.width
                height: Math.max(implicitHeight, screen.height * 0.7)
                iconName: "menu_book"
                title: catalogue.emptyTitle
                message: catalogue.emptyHint
            }

            Flow {
                id: cards
                objectName: "courseCards"
                readonly property real blockWidth: screen.wide ? catalogue.gridWidth(scroll.width) : scroll.width
                // Whole pixels, so that rounding never pushes the last card of a row onto the next.
                readonly property real cardWidth: screen.wide ? Math.floor(catalogue.cardWidth(scroll.width))
                                                              : Math.max(0, scroll.width - 48)
                visible: !catalogue.empty
                x: (scroll.width - width) / 2
                y: 24
                width: Math.max(0, blockWidth - 48)
                spacing: 24

                Repeater {
                    model: catalogue.courses
                    CourseCard {
                        width: cards.cardWidth
                        imageAspectRatio: screen.wide ? 16 / 9 : 32 / 9
                        enrolledText: catalogue.t("enrollment.badge")
                        onClicked: screen.openCourse(courseId)
                    }
                }
            }
        }
    }
}
