pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// Lesson HTML drawn without any script engine: runs of text by Qt's rich-text engine (read-only,
// selectable, in the theme's colours), embedded videos as cards that open the video's own page,
// and pictures. "app:" links are reported through `action`; the document decides the rest.
ColumnLayout {
    id: view

    property string html
    property string lang: "fr"

    signal action(string name)

    spacing: 0

    RichHtmlDocument {
        id: document
        html: view.html
        lang: view.lang
        dark: AppTheme.paletteDark
        onAction: name => view.action(name)
        onSnackBar: message => SnackBar.show(message)
    }

    Repeater {
        model: document.blocks

        delegate: ColumnLayout {
            id: block

            required property string kind
            required property string html
            required property string url
            required property string host
            required property string label

            Layout.fillWidth: true
            spacing: 0

            TextEdit {
                id: richText
                Layout.fillWidth: true
                visible: block.kind === "text"
                text: block.kind === "text" ? block.html : ""
                textFormat: TextEdit.RichText
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                wrapMode: TextEdit.Wrap
                color: AppTheme.text
                selectionColor: AppTheme.selectionFill
                selectedTextColor: AppTheme.text
                font.family: AppTheme.sansFamily
                font.pixelSize: AppTheme.fonts[AppTheme.BodyLarge].pixelSize
                activeFocusOnTab: false
                Accessible.role: Accessible.StaticText
                Accessible.name: getText(0, length)
                onLinkActivated: link => document.activateLink(link)

                HoverHandler {
                    cursorShape: richText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                }
            }

            VideoCard {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                visible: block.kind === "video"
                label: block.label
                host: block.host
                onOpened: document.openVideo(block.url)
            }

            Image {
                Layout.fillWidth: true
                Layout.preferredHeight: status === Image.Ready && implicitWidth > 0
                                        ? Math.min(implicitHeight, width * implicitHeight / implicitWidth) : 0
                Layout.topMargin: visible ? 8 : 0
                Layout.bottomMargin: visible ? 8 : 0
                visible: block.kind === "image" && status === Image.Ready
                source: block.kind === "image" ? block.url : ""
                // Pictures from the web arrive after the page shows, never holding it up.
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignLeft
                Accessible.role: Accessible.Graphic
                Accessible.name: block.label
            }
        }
    }
}
