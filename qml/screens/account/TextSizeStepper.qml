pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Smaller and larger text, one step at a time, with the current step in the middle.
Rectangle {
    id: stepper

    required property AccountViewModel account

    implicitHeight: row.implicitHeight + 12
    radius: 10
    color: AppTheme.surfaceMuted
    border.width: 1
    border.color: AppTheme.controlBorder

    component StepButton: AbstractButton {
        id: button
        property string iconName
        implicitWidth: 52
        implicitHeight: 44
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        // The size now, heard with each button and said again after each step.
        Accessible.description: stepper.account.textSizeLabel
        Accessible.onPressAction: if (button.enabled) button.clicked()
        Keys.onReturnPressed: if (button.enabled) button.clicked()
        Keys.onEnterPressed: if (button.enabled) button.clicked()
        background: Rectangle {
            radius: 6
            color: button.enabled ? AppTheme.surface : "transparent"
            border.width: 1
            border.color: AppTheme.border
            FocusRing {
                shown: button.visualFocus
                radius: 8
            }
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: button.iconName
                size: 22
                color: button.enabled ? AppTheme.primary : AppTheme.textMuted
            }
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 6
        spacing: 8
        StepButton {
            objectName: "textSmaller"
            iconName: "text_decrease"
            text: stepper.account.t("account.textSizeDecrease")
            enabled: stepper.account.canDecreaseText
            onClicked: {
                stepper.account.decreaseText()
                ScreenReader.say(stepper.account.textSizeLabel)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Aa"
                color: AppTheme.text
                font: AppTheme.fonts[AppTheme.SerifTitle]
                Accessible.ignored: true
            }
            AppText {
                objectName: "textSizeLabel"
                Layout.alignment: Qt.AlignHCenter
                role: AppTheme.LabelSmall
                color: AppTheme.textMuted
                text: stepper.account.textSizeLabel
            }
        }
        StepButton {
            objectName: "textLarger"
            iconName: "text_increase"
            text: stepper.account.t("account.textSizeIncrease")
            enabled: stepper.account.canIncreaseText
            onClicked: {
                stepper.account.increaseText()
                ScreenReader.say(stepper.account.textSizeLabel)
            }
        }
    }
}
