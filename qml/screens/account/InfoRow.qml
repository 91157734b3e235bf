pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// One line of the learner's identity: icon, label and value.
RowLayout {
    id: info

    property string iconName
    property string label
    property string value

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label + Strings.t("app.colon") + " " + value

    Icon {
        name: info.iconName
        size: 18
        color: AppTheme.textMuted
    }
    Text {
        text: info.label + Strings.t("app.colon")
        color: AppTheme.textMuted
        font: AppTheme.fonts[AppTheme.LabelMedium]
        Accessible.ignored: true
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: info.value
        color: AppTheme.text
        font: AppTheme.fonts[AppTheme.LabelMedium]
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
