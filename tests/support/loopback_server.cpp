#include "support/loopback_server.h"

#include <httplib.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace quillora::test {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Gives the port in host byte order. The -1 for other address families equals no real port, so
// such sockets never match.
int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// httplib does not hand its socket to a content provider; the connection is found among the
// process's descriptors by its two ports. Lingering for zero seconds makes the close that follows
// send a reset instead of an orderly end.
void resetOnClose(int localPort, int remotePort)
{
    // With an error code, an unreadable directory gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage remote{};
        socklen_t localSize = sizeof local;
        socklen_t remoteSize = sizeof remote;
        // Passes over descriptors that are not sockets and sockets without a peer, such as the
        // listening one.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
            continue;
        // A client in the same process has a socket with the same two ports, but swapped. Matching
        // the local port to the server's picks the server's end.
        if (portOf(local) != localPort || portOf(remote) != remotePort)
            continue;
        const linger abortive{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        return;
    }
}

} // namespace

// Header names compare without regard to case. An absent header and an empty one both give an
// empty string; hasHeader tells them apart.
std::string RecordedRequest::header(const std::string& name) const
{
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers)
        if (lower(key) == wanted)
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const
{
    const std::string wanted = lower(name);
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& entry) { return lower(entry.first) == wanted; });
}

Reply Reply::json(const nlohmann::ordered_json& body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body.dump();
    return reply;
}

Reply Reply::withStatus(int status, std::string body)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::bytes(std::string body, std::string contentType)
{
    Reply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

Reply Reply::hang()
{
    Reply reply;
    reply.neverAnswer = true;
    return reply;
}

LoopbackServer::LoopbackServer(int port, const std::optional<TlsFiles>& tls)
    : server_(tls ? std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str())
                  : std::make_unique<httplib::Server>()),
      tls_(tls.has_value())
{
    if (!server_->is_valid())
        throw std::runtime_error("loopback server: the certificate or its key cannot be used");
    auto handle = [this](const httplib::Request& req, httplib::Response& res, std::string requestBody) {
        // False means that the server is stopping, so the request is neither recorded nor
        // dispatched.
        if (!waitWhileSilent())
            return;
        RecordedRequest recorded;
        recorded.method = req.method;
        recorded.target = req.target;
        recorded.path = req.path;
        recorded.headers.insert(req.headers.begin(), req.headers.end());
        recorded.body = std::move(requestBody);
        {
            // Recorded before dispatch, so a test can see a request that is never answered or is
            // still delayed.
            std::lock_guard lock(mutex_);
            requests_.push_back(recorded);
        }
        Reply reply = dispatch(recorded);
        if (reply.neverAnswer) {
            std::unique_lock lock(mutex_);
            // Holds this worker until the destructor sets stopped_, while the client sees an open
            // connection with no reply.
            stopping_.wait(lock, [this] { return stopped_; });
            return;
        }
        if (!sleepUnlessStopping(reply.delayBeforeHeaders))
            return;
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name, value);
        if (reply.bodyFault != BodyFault::none) {
            // Shared, because httplib calls the provider after this handler has returned.
            auto body = std::make_shared<std::string>(std::move(reply.body));
            const std::size_t half = body->size() / 2;
            // The full size is announced but only the first half is sent. For a 5-byte body the
            // client is told 5, receives 2, and then meets the fault.
            res.set_content_provider(
                body->size(), reply.contentType,
                [this, body, half, fault = reply.bodyFault, remotePort = req.remote_port](
                    std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset < half) {
                        const std::size_t n = std::min(length, half - offset);
                        bodyBytesSent_ += n;
                        return sink.write(body->data() + offset, n);
                    }
                    if (fault == BodyFault::stall) {
                        std::unique_lock lock(mutex_);
                        stopping_.wait(lock, [this] { return stopped_; });
                    } else if (fault == BodyFault::reset) {
                        resetOnClose(port_, remotePort);
                    }
                    return false; // httplib closes the connection
                });
            return;
        }
        if (reply.chunks <= 0) {
            bodyBytesSent_ += reply.body.size();
            res.set_content(reply.body, reply.contentType);
            return;
        }
        auto body = std::make_shared<std::string>(std::move(reply.body));
        // Rounded up, so that no more than the requested number of pieces results: 10 bytes in 3
        // chunks go out as 4, 4 and 2. Short bodies can give fewer: 5 bytes in 4 chunks go out as
        // 2, 2 and 1.
        const std::size_t piece = (body->size() + reply.chunks - 1) / std::max(reply.chunks, 1);
        res.set_chunked_content_provider(reply.contentType, [this, body, piece, gap = reply.chunkGap](
                                                                std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            // The gap falls between pieces, never before the first one.
            if (offset > 0 && !sleepUnlessStopping(gap))
                return false;
            const std::size_t n = std::min(piece, body->size() - offset);
            bodyBytesSent_ += n;
            return sink.write(body->data() + offset, n);
        });
    };
    auto withoutBody = [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, req.body); };
    auto withBody = [this, handle](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
        // The body is read to its end, at the shaped pace, before the request is recorded and
        // answered.
        handle(req, res, readShaped([&reader](const std::function<bool(const char*, std::size_t)>& sink) {
                   return reader(sink);
               }));
    };
    server_->Get(".*", withoutBody);
    server_->Post(".*", withBody);
    server_->Put(".*", withBody);
    server_->Delete(".*", withBody);
    // Segments and a receive window of a real line's size: on loopback both are so large that a
    // client hands a whole upload to the kernel at once, and a slow reader would go unnoticed.
    server_->set_socket_options([](int sock) {
        // Setting this callback replaces httplib's default socket options, so address reuse has to
        // be asked for here. It lets a fixed port be bound again soon after an earlier server used
        // it.
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const int segment = 1400;
        setsockopt(sock, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        const int window = 32 * 1024;
        setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    });
    // An idle kept-alive connection occupies a worker, so it is given up after a second.
    server_->set_keep_alive_timeout(1);
    // Requests scripted never to answer hold a worker each until the server stops; keep enough
    // workers for the others.
    server_->new_task_queue = [] { return new httplib::ThreadPool(48); };
    // Binding happens here, not on the thread, so that port_ is known and a failure can throw
    // before the thread exists.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0)
        throw std::runtime_error("loopback server: cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the listening loop runs, so a server destroyed at once would hang.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters. The flag is set under the lock so that no waiter misses it, and the waiters
// are woken before the server stops, since the listening loop ends only once its workers have
// finished. The join comes last.
LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    thread_.join();
}

QString LoopbackServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

// The logger gets only the method, target and path, without headers or request body. The size is
// that of res.body, which stays empty for replies sent through a content provider, so chunked and
// faulted replies report 0.
void LoopbackServer::setLogger(std::function<void(const RecordedRequest&, int, std::size_t)> logger)
{
    server_->set_logger(
        [logger = std::move(logger)](const httplib::Request& req, const httplib::Response& res) {
            RecordedRequest recorded;
            recorded.method = req.method;
            recorded.target = req.target;
            recorded.path = req.path;
            logger(recorded, res.status, res.body.size());
        });
}

// Holds one fault at a time; a new one replaces the last. A path ending in '*' matches by prefix.
void LoopbackServer::setFault(const std::string& method, const std::string& path,
                              std::function<Reply(Reply)> fault)
{
    std::lock_guard lock(mutex_);
    faultMethod_ = method;
    faultPath_ = path;
    fault_ = std::move(fault);
}

void LoopbackServer::clearFault()
{
    std::lock_guard lock(mutex_);
    fault_ = nullptr;
}

// A second handler for the same method and path replaces the first, even while the server runs.
void LoopbackServer::on(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

void LoopbackServer::on(const std::string& method, const std::string& path, Reply reply)
{
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

std::vector<RecordedRequest> LoopbackServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// Works on the copy from requests(), in order of arrival. The path is matched as a plain prefix,
// so "/api/stats" also finds "/api/stats/x".
std::vector<RecordedRequest> LoopbackServer::requestsTo(const std::string& method,
                                                        const std::string& pathPrefix) const
{
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : requests())
        if (r.method == method && r.path.rfind(pathPrefix, 0) == 0)
            out.push_back(r);
    return out;
}

void LoopbackServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

Reply LoopbackServer::dispatch(const RecordedRequest& request)
{
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto exact = routes_.find({request.method, request.path});
        if (exact != routes_.end()) {
            handler = exact->second;
        } else {
            std::size_t longest = 0;
            for (const auto& [key, candidate] : routes_) {
                const std::string& pattern = key.second;
                if (key.first != request.method || pattern.empty() || pattern.back() != '*')
                    continue;
                const std::string prefix = pattern.substr(0, pattern.size() - 1);
                // With >= a bare "*" route, whose prefix is empty, can match as well.
                if (request.path.rfind(prefix, 0) == 0 && prefix.size() >= longest) {
                    longest = prefix.size();
                    handler = candidate;
                }
            }
        }
    }
    Reply reply = handler ? handler(request) : Reply::withStatus(404, R"({"error":"not found"})");
    std::function<Reply(Reply)> fault;
    {
        std::lock_guard lock(mutex_);
        const bool prefix = !faultPath_.empty() && faultPath_.back() == '*';
        const bool matches = prefix ? request.path.rfind(faultPath_.substr(0, faultPath_.size() - 1), 0) == 0
                                    : request.path == faultPath_;
        if (fault_ && request.method == faultMethod_ && matches)
            fault = fault_;
    }
    // The fault comes after the handler, so the handler's effects stand even when the client gets
    // a broken reply. It also applies to the 404 for an unknown route.
    return fault ? fault(std::move(reply)) : reply;
}

// Clearing outageStarted_ arms the outage again, so each call allows one more.
void LoopbackServer::shapeUploads(UploadShaping shaping)
{
    std::lock_guard lock(mutex_);
    shaping_ = shaping;
    outageStarted_ = false;
}

void LoopbackServer::silenceFor(std::chrono::milliseconds duration)
{
    std::lock_guard lock(mutex_);
    silentUntil_ = std::chrono::steady_clock::now() + duration;
}

bool LoopbackServer::waitWhileSilent()
{
    std::unique_lock lock(mutex_);
    // The deadline is read again on each round, so a silence extended during the wait is served in
    // full.
    while (!stopped_ && std::chrono::steady_clock::now() < silentUntil_)
        stopping_.wait_until(lock, silentUntil_);
    return !stopped_;
}

std::string LoopbackServer::readShaped(
    const std::function<bool(const std::function<bool(const char*, std::size_t)>&)>& reader)
{
    std::string body;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration silentFor{0};
    reader([&](const char* data, std::size_t length) {
        if (!waitWhileSilent())
            return false;
        body.append(data, length);
        bodyBytesRead_ += length;
        UploadShaping shaping;
        {
            // Copied for each piece, so a new shaping takes effect in the middle of an upload.
            std::lock_guard lock(mutex_);
            shaping = shaping_;
            // The flag is shared by all connections: the first upload to reach the threshold
            // starts the outage, and silentUntil_ then holds up the others too.
            if (shaping.silence.count() > 0 && !outageStarted_ && body.size() >= shaping.silentAfterBytes) {
                outageStarted_ = true;
                silentUntil_ = std::chrono::steady_clock::now() + shaping.silence;
                silentFor = shaping.silence;
            }
        }
        if (!waitWhileSilent())
            return false;
        // Due times follow from the total read so far, so small delays do not add up. At 32000
        // bytes per second, 64000 bytes are due 2 seconds after the start, plus any outage this
        // upload began.
        if (shaping.bytesPerSecond > 0) {
            // Paced from the body's start; the outage is not made up for afterwards.
            const auto due = start + silentFor +
                             std::chrono::microseconds(body.size() * 1'000'000 / shaping.bytesPerSecond);
            std::unique_lock lock(mutex_);
            // True only when the server is stopping; reaching the due time gives false and reading
            // goes on.
            if (stopping_.wait_until(lock, due, [this] { return stopped_; }))
                return false;
        }
        return true;
    });
    return body;
}

// Returns false if the server stops during the wait, which tells the caller to abandon the reply.
// A zero or negative duration returns true at once, without looking at stopped_.
bool LoopbackServer::sleepUnlessStopping(std::chrono::milliseconds duration)
{
    if (duration.count() <= 0)
        return true;
    std::unique_lock lock(mutex_);
    return !stopping_.wait_for(lock, duration, [this] { return stopped_; });
}

} // namespace quillora::test
