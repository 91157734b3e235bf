/*
 * Checks how a text is cut into characters, words, sentences and lines for a screen reader, at
 * three levels. A table fixes the exact segment for chosen offsets, then a sweep holds several
 * boundary types to the same rules over awkward texts. The last test asks the same questions of a
 * real QML text field through its accessible interface. A segment runs from start up to, but not
 * including, end, counted in QChars.
 */
#include "app/accessible_states.h"
#include "app/accessible_text.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using B = QAccessible::TextBoundaryType;

// mid() takes a length, not an end; an empty segment such as {18, 18} gives an empty string.
QString segmentText(const QString& text, TextSegment s)
{
    return text.mid(s.start, s.end - s.start);
}

TEST(AccessibleText, WordsSentencesAndLinesAreCutWhereAReaderExpects)
{
    // The second sentence starts at 17 and the third at 28; the length is 31, so offset 31 in the
    // table is the caret after the last character.
    const QString sentences = QStringLiteral("Première phrase. Deuxième ! Fin");
    const QString lines = QStringLiteral("ligne 1\nligne 2\n");
    const QString name = QStringLiteral("Jean-Pierre Mbarga");
    // The emoji takes two QChars, a surrogate pair. The character at offset 1 must come back with
    // both halves, from 1 to 3.
    const QString emoji = QStringLiteral("a\U0001F600b");
    const struct {
        // A reference to one of the strings above, which therefore have to outlive the table.
        const QString& text;
        int offset;
        B boundary;
        const char* expected;
    } cases[] = {
        {name, 0, B::WordBoundary, "Jean"},
        {name, 4, B::WordBoundary, "-"},
        {name, 17, B::WordBoundary, "Mbarga"},
        {name, 3, B::CharBoundary, "n"},
        {sentences, 3, B::SentenceBoundary, "Première phrase. "},
        {sentences, 17, B::SentenceBoundary, "Deuxième ! "},
        {sentences, 30, B::SentenceBoundary, "Fin"},
        {lines, 2, B::LineBoundary, "ligne 1\n"},
        {lines, 8, B::ParagraphBoundary, "ligne 2\n"},
        {name, 5, B::NoBoundary, "Jean-Pierre Mbarga"},
        {emoji, 1, B::CharBoundary, "\U0001F600"},
        // The caret after the last character: the field's last line is what a screen reader says
        // when the field takes the focus; a final line break leaves an empty line there.
        {name, 18, B::LineBoundary, "Jean-Pierre Mbarga"},
        {sentences, 31, B::SentenceBoundary, "Fin"},
        {name, 18, B::NoBoundary, "Jean-Pierre Mbarga"},
        {lines, 16, B::LineBoundary, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segmentText(c.text, textSegmentAt(c.text, c.offset, c.boundary)), QString::fromUtf8(c.expected))
            << c.text.toStdString() << " @" << c.offset << " boundary " << c.boundary;

    // Offset 12 is the M of Mbarga, and the space at 11 is a segment of its own.
    EXPECT_EQ(segmentText(name, textSegmentBefore(name, 12, B::WordBoundary)), QStringLiteral(" "));
    EXPECT_EQ(segmentText(name, textSegmentAfter(name, 0, B::WordBoundary)), QStringLiteral("-"));
    // Unlike a line or a sentence, a word is not looked up backwards from the end: the caret at 18
    // gets an empty segment.
    EXPECT_EQ(textSegmentAt(name, 18, B::WordBoundary), (TextSegment{18, 18})) << "the end: nothing";
    // Offset 13 is inside the last word, 12 to 18, so what follows is the empty segment at the
    // end.
    EXPECT_EQ(textSegmentAfter(name, 13, B::WordBoundary), (TextSegment{18, 18}));
    // Offset 2 is inside the first word, so what precedes is the empty segment at the start.
    EXPECT_EQ(textSegmentBefore(name, 2, B::WordBoundary), (TextSegment{0, 0}));
}

// Every offset (and a few outside) of every boundary type, before, at and after: each answer is a
// segment of the text in order around the offset, and none of them can loop.
TEST(AccessibleText, EveryOffsetOfEveryBoundaryHasAnAnswer)
{
    // The empty text, runs of spaces, consecutive line breaks, surrogate pairs and a combining
    // accent are where a search for a boundary can run past an end or stand still.
    const QString texts[] = {QString(), QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("Jean-Pierre Mbarga"),
                             QStringLiteral("  deux  espaces  "), QStringLiteral("Fin.\n\nNouveau ? Oui…"),
                             QStringLiteral("\U0001F600\U0001F600 é\u0301"), QStringLiteral("\n")};
    for (const QString& text : texts) {
        const int length = static_cast<int>(text.size());
        for (const B boundary : {B::CharBoundary, B::WordBoundary, B::SentenceBoundary, B::ParagraphBoundary,
                                 B::LineBoundary, B::NoBoundary}) {
            // The furthest end reached by the segments found at the offsets inside the text.
            int covered = 0;
            for (int offset = -1; offset <= length + 1; ++offset) {
                const TextSegment at = textSegmentAt(text, offset, boundary);
                const TextSegment before = textSegmentBefore(text, offset, boundary);
                const TextSegment after = textSegmentAfter(text, offset, boundary);
                for (const TextSegment& s : {at, before, after}) {
                    ASSERT_LE(0, s.start);
                    ASSERT_LE(s.start, s.end);
                    ASSERT_LE(s.end, length);
                }
                // Only these offsets have a character that the segment must contain; at the end
                // and outside, staying within the text is enough.
                if (offset >= 0 && offset < length) {
                    ASSERT_TRUE(at.start <= offset && offset < at.end) << text.toStdString() << " @" << offset;
                    ASSERT_LE(before.end, at.start);
                    ASSERT_GE(after.start, at.end);
                    covered = std::max(covered, at.end);
                }
            }
            // For the empty text the block above is not entered, and 0 equals 0.
            EXPECT_EQ(covered, length) << text.toStdString() << " boundary " << boundary;
        }
    }
}

// Through the interface Orca uses, on a real text field: moving by words, sentences and lines
// answers at every offset.
TEST(AccessibleText, ATextFieldAnswersThroughItsAccessibleInterface)
{
    installAccessibleStates();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                      "TextField { text: \"Awa Ngono-Bella, Yaoundé. Centre !\"; Accessible.name: \"Nom\" }",
                      QUrl());
    // The caller owns what create() returns. setParentItem() below only places the field in the
    // window's scene and leaves that ownership here.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    auto* field = qobject_cast<QQuickItem*>(object.get());
    field->setParentItem(window.contentItem());
    // QAccessible keeps the interface it returns, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const int length = text->characterCount();
    ASSERT_EQ(length, 34);
    for (const B boundary : {B::CharBoundary, B::WordBoundary, B::SentenceBoundary, B::LineBoundary}) {
        // The length itself is included: the caret stands there after the last character.
        for (int offset = 0; offset <= length; ++offset) {
            int start = -1;
            int end = -1;
            const QString at = text->textAtOffset(offset, boundary, &start, &end);
            // The string returned and the range reported must describe the same piece of text.
            EXPECT_EQ(at, text->text(start, end));
            (void)text->textBeforeOffset(offset, boundary, &start, &end);
            (void)text->textAfterOffset(offset, boundary, &start, &end);
        }
    }
    int start = 0;
    int end = 0;
    // Offset 4 is the N of Ngono; the hyphen at 9 ends the word.
    EXPECT_EQ(text->textAtOffset(4, B::WordBoundary, &start, &end), QStringLiteral("Ngono"));
    // Offset 20 is inside Yaoundé. The sentence runs from 0 to 26 and keeps the space after its
    // full stop.
    EXPECT_EQ(text->textAtOffset(20, B::SentenceBoundary, &start, &end), QStringLiteral("Awa Ngono-Bella, Yaoundé. "));
}

} // namespace
} // namespace quillora
