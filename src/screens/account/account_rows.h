#pragma once

#include <QObject>
#include <QString>

namespace quillora {

// The rows of the account screen as its page lists them.

// One segment of a segmented control (language, appearance, reading speed).
struct SegmentRow {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString label;
    bool selected = false;
};

// One choice of the automatic-sync interval sheet.
struct IntervalRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "minutes")
    Q_PROPERTY(int minutes MEMBER minutes)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool current MEMBER current)

public:
    int minutes = 0;
    QString label;
    bool current = false;
};

// One voice of the voice sheet.
struct VoiceRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "voiceId")
    Q_PROPERTY(QString voiceId MEMBER voiceId)
    Q_PROPERTY(QString voiceName MEMBER voiceName)
    Q_PROPERTY(QString voiceLocale MEMBER voiceLocale)
    Q_PROPERTY(bool current MEMBER current)
    // A variant listed under its base voice, drawn indented.
    Q_PROPERTY(bool variant MEMBER variant)
    // The sample button's name for screen readers: which voice it plays.
    Q_PROPERTY(QString sampleName MEMBER sampleName)

public:
    QString voiceId; // "name|locale"
    QString voiceName;
    QString voiceLocale;
    bool current = false;
    bool variant = false;
    QString sampleName;
};

} // namespace quillora
