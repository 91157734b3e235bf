#pragma once

#include <QString>

#include <string>

namespace quillora {

// The core speaks UTF-8 std::string and the screens QString: the one place that says so.
inline QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace quillora
