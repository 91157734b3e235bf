#include "support/loopback_server.h"

#include <httplib.h>

#include <algorithm>
#include <stdexcept>

namespace quillora::test {
namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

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

LoopbackServer::LoopbackServer(int port) : server_(std::make_unique<httplib::Server>())
{
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest recorded;
        recorded.method = req.method;
        recorded.target = req.target;
        recorded.path = req.path;
        recorded.headers.insert(req.headers.begin(), req.headers.end());
        recorded.body = req.body;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(recorded);
        }
        Reply reply = dispatch(recorded);
        if (reply.neverAnswer) {
            std::unique_lock lock(mutex_);
            stopping_.wait(lock, [this] { return stopped_; });
            return;
        }
        if (!sleepUnlessStopping(reply.delayBeforeHeaders))
            return;
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name, value);
        if (reply.chunks <= 0) {
            res.set_content(reply.body, reply.contentType);
            return;
        }
        auto body = std::make_shared<std::string>(std::move(reply.body));
        const std::size_t piece = (body->size() + reply.chunks - 1) / std::max(reply.chunks, 1);
        res.set_chunked_content_provider(reply.contentType, [this, body, piece, gap = reply.chunkGap](
                                                                std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            if (offset > 0 && !sleepUnlessStopping(gap))
                return false;
            const std::size_t n = std::min(piece, body->size() - offset);
            return sink.write(body->data() + offset, n);
        });
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Delete(".*", handle);
    server_->set_keep_alive_timeout(1);
    // Requests scripted never to answer hold a worker each until the server stops; keep enough
    // workers for the others.
    server_->new_task_queue = [] { return new httplib::ThreadPool(48); };
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0)
        throw std::runtime_error("loopback server: cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the listening loop runs, so a server destroyed at once would hang.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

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
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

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
                if (request.path.rfind(prefix, 0) == 0 && prefix.size() >= longest) {
                    longest = prefix.size();
                    handler = candidate;
                }
            }
        }
    }
    if (!handler)
        return Reply::withStatus(404, R"({"error":"not found"})");
    return handler(request);
}

bool LoopbackServer::sleepUnlessStopping(std::chrono::milliseconds duration)
{
    if (duration.count() <= 0)
        return true;
    std::unique_lock lock(mutex_);
    return !stopping_.wait_for(lock, duration, [this] { return stopped_; });
}

} // namespace quillora::test
