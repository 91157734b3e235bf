pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The page of one module: the summary beside (wide) or above (narrow) its contents.
ScreenPage {
    id: screen
    screenModel: detail

    property string courseId
    // Opened to resume: the first load goes straight on to the item the learner is on.
    property bool continueOnLoad
    readonly property bool wide: AppTheme.isWide(Window.width)

    CourseDetailViewModel {
        id: detail
        objectName: "courseDetail"
        courseId: screen.courseId
        continueOnLoad: screen.continueOnLoad
        onSnackBar: message => SnackBar.show(message)
        onAnnouncement: message => ScreenReader.say(message)
    }

    // Unless the answer opened another page (the placement test).
    function focusSummary() {
        if (screen.StackView.status === StackView.Active || !screen.StackView.view)
            ScreenReader.focusInto(summary)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: detail.t("course.contents")
            leadingIcon: "arrow_back"
            leadingTooltip: detail.t("common.back")
            onLeadingTriggered: Navigator.pop()
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: detail.loading
            Spinner { anchors.centerIn: parent }
        }
        EmptyState {
            objectName: "courseNotFound"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !detail.loading && !detail.found
            iconName: "error_outline"
            title: detail.t("error.title")
            message: detail.t("courses.empty")
        }
        Flickable {
            id: scroll
            objectName: "courseScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !detail.loading && detail.found
            clip: true
            contentWidth: width
            contentHeight: page.implicitHeight + 2 * page.margin
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar {}

            RevealFocus {
                flickable: scroll
            }

            GridLayout {
                id: page
                readonly property real margin: screen.wide ? 32 : 24
                x: (scroll.width - width) / 2
                y: margin
                width: Math.min(1200, scroll.width - 2 * margin)
                columns: screen.wide ? 2 : 1
                columnSpacing: 32
                rowSpacing: 32

                // In the wide layout, the summary sits in a card 380 wide.
                Item {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: screen.wide ? 380 : page.width
                    Layout.fillWidth: !screen.wide
                    implicitHeight: summary.implicitHeight + 2 * summary.inset
                    ClayCard {
                        anchors.fill: parent
                        visible: screen.wide
                    }
                    CourseSummary {
                        id: summary
                        readonly property real inset: screen.wide ? 24 : 0
                        x: inset
                        y: inset
                        width: parent.width - 2 * inset
                        course: detail
                        wide: screen.wide
                        onEnrollRequested: enrollDialog.open()
                        onUnenrollRequested: unenrollDialog.open()
                    }
                }

                ColumnLayout {
                    objectName: "courseContents"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    spacing: 4
                    SectionTitle {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        title: detail.t("course.contents")
                    }
                    CourseResourcesLink {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        visible: detail.showResources
                        title: detail.t("resources.title")
                        countText: detail.resourcesCountText
                        accessibleName: detail.resourcesAccessibleName
                        onClicked: detail.openResources()
                    }
                    Repeater {
                        model: detail.contents
                        ContentsLine {
                            Layout.fillWidth: true
                            onClicked: if (opens) detail.openItem(itemIndex)
                        }
                    }
                }
            }
        }
    }

    RulesDialog {
        id: enrollDialog
        objectName: "enrollDialog"
        title: detail.t("enrollment.enrollTitle")
        message: detail.t("enrollment.enrollIntro")
        yesText: detail.t("enrollment.enrollConfirm")
        rules: detail.enrollRules
        onAnswered: yes => { if (yes) detail.enroll() }
        // The keyboard goes on from the module's summary, whose buttons changed with the answer.
        onClosed: Qt.callLater(screen.focusSummary)
    }
    RulesDialog {
        id: unenrollDialog
        objectName: "unenrollDialog"
        title: detail.t("enrollment.unenrollTitle")
        message: detail.t("enrollment.unenrollIntro")
        yesText: detail.t("enrollment.unenroll")
        rules: detail.unenrollRules
        onAnswered: yes => { if (yes) detail.unenroll() }
        onClosed: Qt.callLater(screen.focusSummary)
    }
}
