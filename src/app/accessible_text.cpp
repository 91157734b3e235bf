#include "app/accessible_text.h"

#include <algorithm>

namespace quillora {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c.isSurrogate();
}

bool endsSentence(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QChar(0x2026);
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Where the segment that starts at `start` ends. Each step moves forward by at least one
// character, so that every walk over the text ends.
int segmentEnd(const QString& text, int start, QAccessible::TextBoundaryType boundary)
{
    const int length = static_cast<int>(text.size());
    int end = start;
    switch (boundary) {
    case QAccessible::CharBoundary:
        end = start + (text.at(start).isHighSurrogate() && start + 1 < length ? 2 : 1);
        break;
    case QAccessible::WordBoundary: {
        const bool word = isWordCharacter(text.at(start));
        while (end < length && isWordCharacter(text.at(end)) == word)
            ++end;
        break;
    }
    case QAccessible::SentenceBoundary:
        while (end < length && !endsSentence(text.at(end)) && !isLineBreak(text.at(end)))
            ++end;
        while (end < length && (endsSentence(text.at(end)) || isLineBreak(text.at(end))))
            ++end;
        while (end < length && text.at(end).isSpace() && !isLineBreak(text.at(end)))
            ++end;
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        while (end < length && !isLineBreak(text.at(end)))
            ++end;
        if (end < length)
            ++end;
        break;
    case QAccessible::NoBoundary:
        end = length;
        break;
    }
    return std::clamp(std::max(end, start + 1), 0, length);
}

} // namespace

TextSegment textSegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = static_cast<int>(text.size());
    if (offset < 0)
        return {0, 0};
    if (offset >= length) {
        // The caret after the last character stands on the last line (and sentence): a screen
        // reader asks for it to say a field's value when the field takes the focus. Words and
        // characters end there, and a text ending with a line break ends on an empty line.
        const bool lineLike = boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
                              boundary == QAccessible::SentenceBoundary || boundary == QAccessible::NoBoundary;
        if (offset == length && length > 0 && lineLike && !isLineBreak(text.at(length - 1)))
            return textSegmentAt(text, length - 1, boundary);
        return {length, length};
    }
    // Segments are found from the start of the text: a field's text is short, and walking forward
    // only is what guarantees an end.
    int start = 0;
    for (;;) {
        const int end = segmentEnd(text, start, boundary);
        if (offset < end)
            return {start, end};
        start = end;
    }
}

TextSegment textSegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TextSegment at = textSegmentAt(text, std::min(offset, static_cast<int>(text.size())), boundary);
    if (at.start == 0)
        return {0, 0};
    return textSegmentAt(text, at.start - 1, boundary);
}

TextSegment textSegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TextSegment at = textSegmentAt(text, std::max(offset, 0), boundary);
    if (at.end >= text.size())
        return {static_cast<int>(text.size()), static_cast<int>(text.size())};
    return textSegmentAt(text, at.end, boundary);
}

} // namespace quillora
