#pragma once

// A real HTTP server on 127.0.0.1, running in a thread of the test process. Each test scripts the
// answers it needs per method and path and then inspects the requests the server received.

#include <QString>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace quillora::test {

struct RecordedRequest {
    std::string method;
    std::string target; // as sent, percent-encoding and query included
    std::string path;   // decoded, without query
    std::multimap<std::string, std::string> headers;
    std::string body;

    // The first value of a header (case-insensitive name), empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(body); }
};

// How an answer breaks off after half of its body, its headers having announced the whole length.
enum class BodyFault {
    none,
    cutShort, // the server closes the connection
    reset,    // the connection is reset (RST)
    stall,    // the server keeps the connection open and sends nothing more
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delayBeforeHeaders{0};
    bool neverAnswer = false;
    // When set, the body is sent in this many chunks spaced by `chunkGap`, after the headers.
    int chunks = 0;
    std::chrono::milliseconds chunkGap{0};
    BodyFault bodyFault = BodyFault::none;

    static Reply json(const nlohmann::ordered_json& body, int status = 200);
    static Reply withStatus(int status, std::string body = "");
    static Reply bytes(std::string body, std::string contentType);
    static Reply hang();
};

using Handler = std::function<Reply(const RecordedRequest&)>;

// How the server takes request bodies, as over a weak line: at a bounded rate, and with one outage
// during which the whole server is silent (it reads and answers nothing).
struct UploadShaping {
    std::size_t bytesPerSecond = 0; // 0: as fast as the connection delivers
    // The first body that reaches this many bytes starts the outage.
    std::size_t silentAfterBytes = 0;
    std::chrono::milliseconds silence{0};
};

// A certificate and its key, PEM files, for a server that speaks HTTPS.
struct TlsFiles {
    std::string certificate;
    std::string key;
};

class LoopbackServer {
public:
    // Port 0 picks a free port. With `tls`, the server speaks HTTPS.
    explicit LoopbackServer(int port = 0, const std::optional<TlsFiles>& tls = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>", or https
    QString url() const;
    int port() const { return port_; }

    // Routes a method and a decoded path. A path ending in "*" matches every path with that prefix.
    // A later route for the same key replaces the earlier one. Unrouted requests get 404.
    void on(const std::string& method, const std::string& path, Handler handler);
    void on(const std::string& method, const std::string& path, Reply reply);

    // Called after each answer with the request, the status and the body size (development server).
    // Passes every answer to a request of that method and decoded path (a prefix when it ends in
    // "*", as for on()) through `fault`, which breaks or replaces it, until clearFault().
    void setFault(const std::string& method, const std::string& path, std::function<Reply(Reply)> fault);
    void clearFault();

    // Applies to the bodies read from now on.
    void shapeUploads(UploadShaping shaping);
    // The whole server reads and answers nothing for `duration` from now, as over a dead line.
    void silenceFor(std::chrono::milliseconds duration);
    // Request body bytes read, those of requests given up half-way included; answer body bytes
    // handed to the connection.
    std::size_t bodyBytesRead() const { return bodyBytesRead_; }
    std::size_t bodyBytesSent() const { return bodyBytesSent_; }

    void setLogger(std::function<void(const RecordedRequest&, int status, std::size_t bytes)> logger);

    std::vector<RecordedRequest> requests() const;
    // The requests whose method matches and whose decoded path starts with `pathPrefix`.
    std::vector<RecordedRequest> requestsTo(const std::string& method, const std::string& pathPrefix) const;
    void clearRequests();

private:
    Reply dispatch(const RecordedRequest& request);
    // Reads the request body under the shaping in force.
    std::string readShaped(const std::function<bool(const std::function<bool(const char*, std::size_t)>&)>& reader);
    // Waits out an outage in progress; false when the server stops meanwhile.
    bool waitWhileSilent();
    bool sleepUnlessStopping(std::chrono::milliseconds duration);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::string faultMethod_;
    std::string faultPath_;
    std::function<Reply(Reply)> fault_;
    std::vector<RecordedRequest> requests_;
    UploadShaping shaping_;
    std::atomic<std::size_t> bodyBytesRead_{0};
    std::atomic<std::size_t> bodyBytesSent_{0};
    bool outageStarted_ = false;
    std::chrono::steady_clock::time_point silentUntil_{};
};

} // namespace quillora::test
