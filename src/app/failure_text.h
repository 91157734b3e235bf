#pragma once

#include <QString>

#include <exception>

namespace quillora {

// The message of a caught failure, for the log.
inline QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace quillora
