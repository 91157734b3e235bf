#pragma once

#include <QDateTime>

namespace quillora {

// "Now" for the root state's rules (cool-down spacing, last-use stamps), so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace quillora
