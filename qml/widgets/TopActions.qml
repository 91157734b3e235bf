import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// Language toggle, theme toggle and sync indicator, shown in every page's app bar.
RowLayout {
    spacing: 0

    AbstractButton {
        id: langToggle
        implicitWidth: 48
        implicitHeight: 48
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        text: AppScope.lang === "fr" ? "EN" : "FR"
        Accessible.role: Accessible.Button
        Accessible.name: Strings.t("lang.toggle")
        ToolTip.visible: hovered || visualFocus
        ToolTip.text: Strings.t("lang.toggle")
        ToolTip.delay: 600
        onClicked: AppScope.settings.toggleLang()
        background: Rectangle {
            radius: 10
            color: AppTheme.text
            opacity: langToggle.pressed ? 0.12 : langToggle.hovered || langToggle.visualFocus ? 0.06 : 0
        }
        contentItem: Text {
            text: langToggle.text
            color: AppTheme.primary
            font.family: AppTheme.sansFamily
            font.pixelSize: Math.round(14 * AppTheme.textScale)
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    IconButton {
        iconName: AppScope.settings.isDark ? "light_mode" : "dark_mode"
        tooltip: Strings.t(AppScope.settings.isDark ? "theme.light" : "theme.dark")
        onClicked: AppScope.settings.toggleTheme()
    }
    SyncIndicator {}
    Item { implicitWidth: 8 }
}
