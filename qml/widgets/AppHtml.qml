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

            required property int kind
            required property string html
            required property string url
            required property string host
            required property string label

            Layout.fillWidth: true
            spacing: 0

            // The links' keyboard stops lie over the text, beside it rather than inside it, so
            // that a screen reader says a link's name alone, not the whole paragraph before it.
            Item {
                Layout.fillWidth: true
                implicitHeight: richText.implicitHeight
                visible: block.kind === HtmlBlocks.Text

                TextEdit {
                    id: richText
                    width: parent.width
                    text: block.kind === HtmlBlocks.Text ? block.html : ""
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
                    // What is said: the text with pauses between table cells, not Qt's run of them.
                    Accessible.name: block.label
                    onLinkActivated: link => document.activateLink(link)

                    HoverHandler {
                        cursorShape: richText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                    }

                    // Where a position of the text stands; `layout` only makes a binding follow the
                    // text's layout (width, wrapping, fonts).
                    function placeOf(position: int, layout: real): rect {
                        return positionToRectangle(position)
                    }

                    TextLinks {
                        id: textLinks
                        document: block.kind === HtmlBlocks.Text ? richText.textDocument : null
                    }
                }

                Item {
                    anchors.fill: richText

                    // A keyboard stop over each link, in reading order: Tab reaches it, the ring shows
                    // where it is, and Enter or Space follows it under the same rules as a click.
                    Repeater {
                        model: textLinks.links

                        delegate: Item {
                            id: link

                            required property string href
                            required property string label
                            required property int start
                            required property int end

                            readonly property rect first: richText.placeOf(start, richText.contentWidth + richText.contentHeight)
                            readonly property rect last: richText.placeOf(end, richText.contentWidth + richText.contentHeight)
                            // A link cut by the end of a line is framed whole, across the text's width.
                            readonly property bool oneLine: Math.abs(last.y - first.y) < 1

                            function follow() { document.activateLink(href) }

                            x: oneLine ? first.x : 0
                            y: first.y
                            width: oneLine ? Math.max(1, last.x - first.x) : richText.width
                            height: last.y + last.height - first.y
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Link
                            Accessible.name: label
                            Accessible.onPressAction: follow()
                            Keys.onReturnPressed: follow()
                            Keys.onEnterPressed: follow()
                            Keys.onSpacePressed: follow()

                            FocusRing {
                                shown: link.activeFocus
                                gap: 2
                                radius: 4
                            }
                        }
                    }
                }
            }

            VideoCard {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                visible: block.kind === HtmlBlocks.Video
                label: block.label
                host: block.host
                onOpened: document.openVideo(block.url)
            }

            Image {
                id: picture
                Layout.fillWidth: true
                Layout.preferredHeight: status === Image.Ready && implicitWidth > 0
                                        ? Math.min(implicitHeight, width * implicitHeight / implicitWidth) : 0
                Layout.topMargin: visible ? 8 : 0
                Layout.bottomMargin: visible ? 8 : 0
                visible: block.kind === HtmlBlocks.Image && status === Image.Ready
                source: block.kind === HtmlBlocks.Image ? block.url : ""
                // Pictures from the web arrive after the page shows, never holding it up.
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignLeft
                // A picture described by its text is a keyboard stop, so that a screen reader
                // reaches its description in reading order; a picture without one is decoration.
                activeFocusOnTab: block.label !== ""
                Accessible.role: Accessible.Graphic
                Accessible.name: block.label
                FocusRing {
                    shown: picture.activeFocus
                    gap: 2
                    radius: 4
                }
            }
        }
    }
}
