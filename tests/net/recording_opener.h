#pragma once

#include "sync/url_opener.h"

#include <QFile>

#include <vector>

namespace quillora::test {

// Records what it was asked to open; opens only local files that exist, as a desktop would.
class RecordingOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return !url.isLocalFile() || QFile::exists(url.toLocalFile());
    }
    std::vector<QUrl> opened;
};

} // namespace quillora::test
