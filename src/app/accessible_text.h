#pragma once

#include <QAccessible>
#include <QString>

namespace quillora {

// A stretch of text, from `start` up to but not including `end`.
struct TextSegment {
    int start = 0;
    int end = 0;
    bool operator==(const TextSegment&) const = default;
};

// The character, word, sentence, line or paragraph of `text` that holds `offset`, as a screen
// reader asks for it when it moves by one of them. Words are runs of letters, digits and marks,
// and the runs between them; a sentence ends after ".", "!", "?" or "…" and the spaces that
// follow; lines and paragraphs end after a line break. An offset outside the text gives an empty
// segment at its nearest end.
//
// Qt 6.4 answers these questions with QTextBoundaryFinder, which loops for ever on some offsets of
// a text field (the whole application froze as Orca moved by words), so the accessible text of our
// items answers from here instead.
TextSegment textSegmentAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

// The segment that ends where the one holding `offset` starts, and the one that starts where it
// ends; empty at the text's ends.
TextSegment textSegmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSegment textSegmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

} // namespace quillora
