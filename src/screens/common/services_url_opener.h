#pragma once

#include "screens/common/server_access.h"
#include "sync/url_opener.h"

namespace quillora {

// Lets the file savers (certificates, downloaded resources) open what they wrote through the
// screens' URL launcher, which only hands over web addresses, "mailto" and local files.
class ServicesUrlOpener final : public UrlOpener {
public:
    explicit ServicesUrlOpener(ServerAccess& services) : m_services(services) {}
    bool open(const QUrl& url) override { return m_services.openUrl(url); }

private:
    ServerAccess& m_services;
};

} // namespace quillora
