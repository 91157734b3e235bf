#pragma once

#include "sync/url_launcher.h"

#include <QFile>

#include <vector>

namespace quillora::test {

// Records what it was asked to open; opens only local files that exist, as a desktop would.
class RecordingLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override
    {
        launched.push_back(url);
        return !url.isLocalFile() || QFile::exists(url.toLocalFile());
    }
    std::vector<QUrl> launched;
};

} // namespace quillora::test
