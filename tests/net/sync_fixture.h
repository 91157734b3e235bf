#pragma once

#include "api/api_client.h"
#include "api/run_blocking.h"
#include "sync/io_resource_files.h"
#include "sync/sync_engine.h"

#include "support/fake_programme_server.h"
#include "support/repository_fixture.h"
#include "support/wire_samples.h"
#include "support/state_wait.h"

#include <QFile>

#include <chrono>
#include <string>
#include <vector>

namespace quillora::test {

// A real profile database in a temporary folder, the fake programme server on loopback, and an
// engine between them, as the application builds them when a profile opens.
class SyncTest : public quillora::testing::RepositoryTest {
protected:
    FakeProgrammeServer server;
    ApiClient api{server.url(), quillora::testing::kAnsweringServerLimit};
    IoResourceFiles files{dir.path().string(), nullptr};
    SyncEngine engine{repo, api, files};

    void sync() { runBlocking(engine.sync()); }

    // The request targets received, in order, as "METHOD target".
    std::vector<std::string> received() const
    {
        std::vector<std::string> out;
        for (const RecordedRequest& r : server.http().requests())
            out.push_back(r.method + " " + r.target);
        return out;
    }

    std::size_t countTo(const std::string& method, const std::string& pathPrefix) const
    {
        return server.http().requestsTo(method, pathPrefix).size();
    }

    // A file saved as the resource's download, its path recorded as the application does.
    std::string download(const std::string& resourceId, const std::string& bytes = "%PDF")
    {
        const std::string path = files.save(resourceId, ".pdf", QByteArray::fromStdString(bytes));
        repo.setResourceLocalPath(resourceId, path);
        return path;
    }

    static bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
};

} // namespace quillora::test
