#pragma once

#include "models/unicode_text.h"

#include <QString>

namespace quillora {

// Unicode white space removed from both ends, as everywhere a typed value is stored.
inline QString trimmedText(const QString& text)
{
    return QString::fromStdString(trimUnicode(text.toStdString()));
}

} // namespace quillora
