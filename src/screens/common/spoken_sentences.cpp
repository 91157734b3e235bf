/*
 * Builds one string for a screen reader from separate texts, trimming each before judging how it
 * ends.
 */
#include "screens/common/spoken_sentences.h"

namespace quillora {

QString spokenSentences(const QStringList& parts)
{
    QStringList said;
    for (const QString& part : parts) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        const QChar last = text.back();
        const bool ended = last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?') ||
                           last == QChar(0x2026) || last == QLatin1Char(':');
        // "Score: " is trimmed to "Score:" and kept, while "Done" becomes "Done."
        said.append(ended ? text : text + QLatin1Char('.'));
    }
    return said.join(QLatin1Char(' '));
}

} // namespace quillora
