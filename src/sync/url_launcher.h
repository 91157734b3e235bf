#pragma once

#include <QUrl>

namespace quillora {

// Opens an address in the application the system registers for it (browser, PDF viewer…).
// The application passes the desktop's launcher; tools and tests pass their own.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // False when nothing could open it (for a file: it no longer exists, or no application handles it).
    virtual bool launch(const QUrl& url) = 0;
};

} // namespace quillora
