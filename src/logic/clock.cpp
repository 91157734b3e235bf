/*
 * Keeps the real clock in a function-local static, built on first use.
 */
#include "logic/clock.h"

namespace quillora {

const Clock& SystemClock::instance()
{
    static const SystemClock clock;
    return clock;
}

} // namespace quillora
