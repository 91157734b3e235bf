pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The result of a quiz: passed or not, the score, the attempt number and the best score, trying
// again, the certificate once the module is completed, the way on, and the breakdown per question.
ColumnLayout {
    id: view

    required property QuizViewModel viewModel
    readonly property color outcomeColor: viewModel.passed ? AppTheme.success : AppTheme.accent

    // Where the keyboard lands when the result appears: on the way on after a pass, on trying
    // again after a failure.
    function takeFocus() {
        (view.viewModel.passed ? next : retry).forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 16

    RowLayout {
        objectName: "resultBanner"
        Layout.alignment: Qt.AlignHCenter
        spacing: 12
        Icon {
            name: view.viewModel.passed ? "star" : "replay"
            size: 44
            color: view.outcomeColor
        }
        AppText {
            text: view.viewModel.bannerText
            role: AppTheme.HeadlineSmall
            font.weight: Font.Bold
            color: view.outcomeColor
            heading: true
        }
    }

    ClayCard {
        Layout.fillWidth: true
        inset: 24
        implicitHeight: scoreColumn.implicitHeight + 48
        ColumnLayout {
            id: scoreColumn
            width: parent.width
            spacing: 6
            AppText {
                Layout.alignment: Qt.AlignHCenter
                text: view.viewModel.t("quiz.score")
                color: AppTheme.textMuted
                role: AppTheme.LabelLarge
            }
            AppText {
                objectName: "resultScore"
                Layout.alignment: Qt.AlignHCenter
                text: view.viewModel.scoreText
                role: AppTheme.DisplaySmall
            }
            AppText {
                objectName: "resultPercent"
                Layout.alignment: Qt.AlignHCenter
                text: view.viewModel.percentText
                role: AppTheme.TitleLarge
                font.weight: Font.Bold
                color: view.outcomeColor
            }
            AppText {
                objectName: "resultPassMark"
                Layout.alignment: Qt.AlignHCenter
                text: view.viewModel.passMarkText
                color: AppTheme.textMuted
                role: AppTheme.BodySmall
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                spacing: 8
                InfoBadge {
                    objectName: "resultAttempt"
                    label: view.viewModel.attemptText
                    iconName: "repeat"
                }
                InfoBadge {
                    objectName: "resultBest"
                    label: view.viewModel.bestText
                    iconName: "emoji_events"
                }
            }
        }
    }

    Flow {
        Layout.fillWidth: true
        spacing: 12
        ClayButton {
            id: retry
            objectName: "quizRetry"
            variant: view.viewModel.passed ? ClayButton.Ghost : ClayButton.Primary
            iconName: "refresh"
            text: view.viewModel.t("result.retry")
            onClicked: view.viewModel.retry()
        }
        ClayButton {
            objectName: "certificateButton"
            visible: view.viewModel.certificateOffered
            variant: ClayButton.Secondary
            enabled: !view.viewModel.downloading
            iconName: view.viewModel.downloading ? "" : "workspace_premium"
            text: view.viewModel.downloading ? view.viewModel.t("certificate.loading")
                                             : view.viewModel.t("certificate.download")
            onClicked: view.viewModel.downloadCertificate()
        }
    }
    AppText {
        objectName: "certificateLine"
        Layout.fillWidth: true
        visible: text !== ""
        text: view.viewModel.certificateLine
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.textMuted
        role: AppTheme.BodySmall
    }

    AppText {
        objectName: "resultOpened"
        Layout.fillWidth: true
        visible: text !== ""
        text: view.viewModel.openedText
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.success
        role: AppTheme.BodyMedium
        font.weight: Font.DemiBold
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ClayButton {
            objectName: "quizPrevious"
            visible: view.viewModel.hasPrevious
            variant: ClayButton.Ghost
            iconName: "arrow_back"
            text: view.viewModel.t("nav.prev")
            onClicked: view.viewModel.goPrevious()
        }
        Item { Layout.fillWidth: true }
        ClayButton {
            id: next
            objectName: "quizNext"
            variant: view.viewModel.passed ? ClayButton.Primary : ClayButton.Ghost
            iconName: view.viewModel.nextAllowed ? "arrow_forward" : "check"
            text: view.viewModel.t(view.viewModel.nextAllowed ? "nav.next" : "nav.finish")
            onClicked: view.viewModel.goNext()
        }
    }
    RowLayout {
        objectName: "nextLocked"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: view.width
        visible: view.viewModel.nextLocked
        spacing: 6
        Icon {
            name: "lock"
            size: 16
            color: AppTheme.textMuted
        }
        AppText {
            Layout.maximumWidth: view.width - 24
            text: view.viewModel.t("result.nextLocked")
            color: AppTheme.textMuted
            role: AppTheme.BodySmall
        }
    }

    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: view.viewModel.t("result.review")
        role: AppTheme.TitleLarge
        heading: true
    }
    Repeater {
        model: view.viewModel.reviews
        QuizReviewCard {
            Layout.fillWidth: true
            viewModel: view.viewModel
        }
    }
}
