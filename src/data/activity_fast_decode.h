#pragma once

// Fast decoding of the high-volume activity rows (attempts, progress, sessions). A profile can
// hold tens of thousands of them, and the dashboard reads them all; the general JSON reader
// spends most of that time building trees. This path reads the row's text directly and gives
// up (nullopt) on anything unusual, in which case the caller uses the strict reader, which
// reports the precise decoding error. For well-formed rows both give the same record.

#include "models/activity.h"

#include <optional>
#include <string_view>

namespace quillora::fast_decode {

std::optional<Attempt> attempt(std::string_view json);
std::optional<Progress> progress(std::string_view json);
std::optional<Session> session(std::string_view json);

} // namespace quillora::fast_decode
