#pragma once

#include <QUrl>

namespace quillora {

// Opens an address in the application the system registers for it (browser, PDF viewer…).
// The application adapts its URL launcher; tests pass their own.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing could open it (for a file: it no longer exists, or no application handles it).
    virtual bool open(const QUrl& url) = 0;
};

} // namespace quillora
