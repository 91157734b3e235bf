#pragma once

#include <QString>

#include <exception>
#include <string_view>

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

// The string-table key of what the learner is told about a failure to open a profile: the few
// causes a learner can act on, and a general message for the rest (whose detail goes to the log).
std::string_view startupFailureKey(const std::exception_ptr& failure);

} // namespace quillora
