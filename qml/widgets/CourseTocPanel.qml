pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillora.App
import Quillora

// The module's contents beside a lesson or a quiz: its completion, and its items by section.
// One Tab stop: the arrows move through the items, Enter or Space opens the one highlighted.
Rectangle {
    id: panel

    property alias courseId: toc.courseId
    property alias currentIndex: toc.currentIndex
    property alias learnerId: toc.learnerId

    signal selected(int position)

    implicitWidth: 320
    color: AppTheme.surface

    CourseTocModel {
        id: toc
        objectName: "courseToc"
        onSelected: position => panel.selected(position)
    }
    Component.onCompleted: Qt.callLater(toc.load)

    // Reads the learner's progress again, after the page beside it changed it (a quiz submitted).
    function reload() {
        toc.load()
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: AppTheme.border
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: 1
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 10
            AppText {
                Layout.fillWidth: true
                text: toc.courseTitle
                role: AppTheme.TitleMedium
                font.weight: Font.Bold
                heading: true
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                ClayProgressBar {
                    Layout.fillWidth: true
                    percent: toc.percent
                    barHeight: 6
                }
                AppText {
                    text: AppTheme.percentLabel(toc.percent)
                    role: AppTheme.LabelMedium
                    color: AppTheme.textMuted
                    wrapMode: Text.NoWrap
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.border
        }
        ListView {
            id: list
            objectName: "tocEntries"
            property int step: 1
            Layout.fillWidth: true
            Layout.fillHeight: true
            topMargin: 8
            bottomMargin: 8
            clip: true
            model: toc.entries
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            currentIndex: -1
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: toc.courseTitle
            ScrollBar.vertical: AppScrollBar {}
            Keys.onUpPressed: { step = -1; decrementCurrentIndex() }
            Keys.onDownPressed: { step = 1; incrementCurrentIndex() }
            onActiveFocusChanged: if (activeFocus) {
                if (currentIndex < 0)
                    currentIndex = toc.currentRow()
                else if (currentItem)
                    currentItem.forceActiveFocus()
            }
            onCurrentItemChanged: {
                const row = currentItem as TocEntry
                if (!row)
                    return
                if (!row.isEntry) {
                    // A section's label is never the highlighted row.
                    if (step > 0 && currentIndex < count - 1) incrementCurrentIndex()
                    else if (step < 0 && currentIndex > 0) decrementCurrentIndex()
                    else { step = -step; step > 0 ? incrementCurrentIndex() : decrementCurrentIndex() }
                    return
                }
                if (list.activeFocus)
                    row.forceActiveFocus()
            }

            delegate: TocEntry {
                width: ListView.view.width
                highlighted: ListView.isCurrentItem && list.activeFocus
                onActivated: position => toc.select(position)
            }
        }
    }
}
