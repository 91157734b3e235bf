pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillora.App

// The vertical scroll bar of scrolling pages and lists: named for screen readers, and never a
// stop of the Tab key (the keyboard scrolls the page by moving the focus through it).
ScrollBar {
    focusPolicy: Qt.NoFocus
    Accessible.name: Strings.t("a11y.scrollBar")
}
