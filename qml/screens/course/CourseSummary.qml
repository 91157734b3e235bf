pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The top of a module's page: picture, title, size, description, placement, resources, progress
// and the enrolment controls.
ColumnLayout {
    id: summary

    required property CourseDetailViewModel course
    property bool wide: false

    signal enrollRequested()
    signal unenrollRequested()

    spacing: 0

    CourseImage {
        Layout.fillWidth: true
        Layout.preferredHeight: width / aspectRatio
        source: summary.course.imageUrl
        title: summary.course.title
        radius: 14
        aspectRatio: summary.wide ? 16 / 9 : 32 / 9
    }
    AppText {
        objectName: "courseTitle"
        Layout.fillWidth: true
        Layout.topMargin: 16
        role: AppTheme.HeadlineSmall
        heading: true
        text: summary.course.title
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 12
        spacing: 8
        InfoBadge {
            visible: summary.course.durationText !== ""
            iconName: "schedule"
            label: summary.course.durationText
        }
        InfoBadge {
            iconName: "menu_book"
            label: summary.course.lessonsText
        }
        InfoBadge {
            iconName: "quiz"
            label: summary.course.quizzesText
        }
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 20
        role: AppTheme.TitleMedium
        heading: true
        text: summary.course.t("course.description")
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: summary.course.description
        color: AppTheme.textMuted
        lineHeight: 1.5
    }
    PlacementBanner {
        objectName: "placementBanner"
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: summary.course.bannerText !== ""
        message: summary.course.bannerText
        buttonText: summary.course.bannerHasButton ? summary.course.t("placement.reminderCta") : ""
        onButtonClicked: summary.course.openPlacement()
    }
    CourseResourcesLink {
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: summary.course.showResources
        title: summary.course.t("resources.title")
        countText: summary.course.resourcesCountText
        accessibleName: summary.course.resourcesAccessibleName
        onClicked: summary.course.openResources()
    }
    AppText {
        objectName: "courseProgress"
        Layout.fillWidth: true
        Layout.topMargin: 20
        role: AppTheme.TitleSmall
        text: summary.course.progressText
    }
    ClayProgressBar {
        Layout.fillWidth: true
        Layout.topMargin: 8
        barHeight: 12
        percent: summary.course.percent
    }

    // Enrolled: start or continue, and withdraw.
    ClayButton {
        objectName: "primaryButton"
        Layout.topMargin: 20
        visible: summary.course.enrolment === CourseDetailViewModel.Enrolled
        expand: true
        enabled: summary.course.primaryEnabled
        text: summary.course.primaryText
        iconName: summary.course.primaryIcon
        onClicked: summary.course.startOrContinue()
    }
    ClayButton {
        objectName: "unenrollButton"
        Layout.topMargin: 8
        visible: summary.course.enrolment === CourseDetailViewModel.Enrolled
        expand: true
        variant: ClayButton.Ghost
        enabled: !summary.course.busy
        text: summary.course.t("enrollment.unenroll")
        iconName: "logout"
        onClicked: summary.unenrollRequested()
    }
    // Not enrolled: enrol.
    ClayButton {
        objectName: "enrollButton"
        Layout.topMargin: 20
        visible: summary.course.enrolment === CourseDetailViewModel.NotEnrolled
        expand: true
        enabled: !summary.course.busy
        text: summary.course.t("enrollment.enroll")
        iconName: "how_to_reg"
        onClicked: summary.enrollRequested()
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: summary.course.enrolment === CourseDetailViewModel.NotEnrolled
        role: AppTheme.BodySmall
        color: AppTheme.textMuted
        text: summary.course.t("enrollment.enrollHint")
    }
    // Withdrawn by the administration: no way to enrol again from here.
    InfoBadge {
        objectName: "staffWithdrawnBadge"
        Layout.topMargin: 20
        visible: summary.course.enrolment === CourseDetailViewModel.StaffWithdrawn
        iconName: "person_off"
        label: summary.course.t("enrollment.staffWithdrawn")
        tint: AppTheme.danger
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: summary.course.enrolment === CourseDetailViewModel.StaffWithdrawn
        role: AppTheme.BodySmall
        color: AppTheme.textMuted
        text: summary.course.t("enrollment.staffWithdrawnHint")
    }
}
