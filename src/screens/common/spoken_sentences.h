#pragma once

#include <QString>
#include <QStringList>

namespace quillora {

// Texts said one after the other as sentences: the empty ones left out, each ended by a full stop
// unless it already ends a sentence, so that a screen reader pauses between them.
QString spokenSentences(const QStringList& parts);

} // namespace quillora
