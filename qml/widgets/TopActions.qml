pragma ComponentBehavior: Bound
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
        // What the button shows, then the language it switches to.
        Accessible.name: AppScope.t(AppScope.lang, "a11y.langTarget")
        Accessible.onPressAction: AppScope.toggleLang()
        Keys.onReturnPressed: AppScope.toggleLang()
        Keys.onEnterPressed: AppScope.toggleLang()
        ToolTip.visible: hovered || visualFocus
        ToolTip.text: AppScope.t(AppScope.lang, "lang.toggle")
        ToolTip.delay: 600
        onClicked: AppScope.toggleLang()
        background: Rectangle {
            radius: 10
            color: langToggle.pressed ? AppTheme.pressedFill : langToggle.hovered ? AppTheme.hoverFill : "transparent"
            FocusRing {
                shown: langToggle.visualFocus
                gap: 0
                radius: 10
            }
        }
        contentItem: Text {
            text: langToggle.text
            color: AppTheme.primary
            font.family: AppTheme.fonts[AppTheme.TitleSmall].family
            font.pixelSize: AppTheme.fonts[AppTheme.TitleSmall].pixelSize
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    // A toggle: its name stays "Dark mode" and its pressed state says whether it is on.
    IconButton {
        iconName: AppScope.isDark ? "light_mode" : "dark_mode"
        tooltip: AppScope.t(AppScope.lang, AppScope.isDark ? "theme.light" : "theme.dark")
        accessibleName: AppScope.t(AppScope.lang, "theme.dark")
        toggle: true
        on: AppScope.isDark
        onClicked: AppScope.toggleTheme()
    }
    SyncIndicator {}
    Item { implicitWidth: 8 }
}
