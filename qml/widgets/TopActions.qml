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
        Accessible.name: Strings.t("a11y.langTarget")
        Accessible.onPressAction: AppScope.settings.toggleLang()
        Keys.onReturnPressed: AppScope.settings.toggleLang()
        Keys.onEnterPressed: AppScope.settings.toggleLang()
        ToolTip.visible: hovered || visualFocus
        ToolTip.text: Strings.t("lang.toggle")
        ToolTip.delay: hovered ? 600 : 1500
        // The keyboard focus shows the tip later than the pointer does (a page that opens with the focus
        // on a button does not cover its title at once), and the tip goes away by itself rather than
        // stay over the page as it scrolls.
        ToolTip.timeout: 5000
        onClicked: AppScope.settings.toggleLang()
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
        objectName: "themeToggle"
        iconName: AppScope.settings.isDark ? "light_mode" : "dark_mode"
        tooltip: Strings.t(AppScope.settings.isDark ? "theme.light" : "theme.dark")
        accessibleName: Strings.t("theme.dark")
        toggle: true
        on: AppScope.settings.isDark
        onClicked: AppScope.settings.toggleTheme()
    }
    SyncIndicator {}
    Item { implicitWidth: 8 }
}
