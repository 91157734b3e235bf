pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The state of one lesson or quiz: to do, done or passed.
Rectangle {
    id: pill

    enum Status { Todo, Done, Passed }

    property int status: StatusPill.Todo
    property string label

    readonly property color tint: status === StatusPill.Passed ? AppTheme.success
                                  : status === StatusPill.Done ? AppTheme.secondary : AppTheme.textMuted

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: status === StatusPill.Passed ? AppTheme.successTint
           : status === StatusPill.Done ? AppTheme.secondaryTint : AppTheme.surfaceMuted

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon {
            size: 14
            color: pill.tint
            name: pill.status === StatusPill.Passed ? "workspace_premium"
                  : pill.status === StatusPill.Done ? "check_circle" : "radio_button_unchecked"
        }
        AppText {
            text: pill.label
            color: pill.tint
            role: AppTheme.LabelSmall
            font.weight: Font.Bold
            lineHeight: 1
            wrapMode: Text.NoWrap
        }
    }
}
