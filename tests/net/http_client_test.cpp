#include "api/api_errors.h"
#include "api/response_limited_client.h"
#include "api/content_encoding.h"
#include "api/http_exchange.h"
#include "api/network_access.h"
#include "api/run_blocking.h"
#include "api/server_url.h"
#include "models/json_read.h"

#include "support/compression.h"
#include "support/loopback_server.h"
#include "support/state_wait.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace quillora;
using namespace quillora::test;
using namespace std::chrono_literals;

namespace {

HttpRequest get(const QString& url)
{
    return HttpRequest{"GET", QUrl(url), {}, {}};
}

} // namespace

TEST(ResponseLimitedClient, ServerThatNeverAnswersFailsWithTimeoutAfterTheLimit)
{
    LoopbackServer server;
    server.on("GET", "/slow", Reply::hang());
    ResponseLimitedClient client(300ms);
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(runBlocking(client.send(get(server.url() + "/slow"))), TimeoutError);
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_LT(clock.elapsed(), 30000) << "the limit was not applied";
}

TEST(ResponseLimitedClient, BodyThatBeganInTimeIsReadToTheEndBeyondTheLimit)
{
    LoopbackServer server;
    // The headers come at once and the body takes 2.4 s, past the 2 s limit; the headers have
    // the whole 2 s to arrive on a loaded machine, the pieces the default minute each.
    Reply slowBody = Reply::bytes(std::string(4000, 'x'), "application/octet-stream");
    slowBody.chunks = 3;
    slowBody.chunkGap = 1200ms;
    server.on("GET", "/file", slowBody);
    ResponseLimitedClient client(2000ms);
    const HttpResponse response = runBlocking(client.send(get(server.url() + "/file")));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), 4000);
}

TEST(ResponseLimitedClient, ABodyThatStopsArrivingFailsAfterTheIdleLimitWhileAPausedOneGoesOn)
{
    LoopbackServer server;
    Reply stalled = Reply::bytes(std::string(4000, 'x'), "application/octet-stream");
    stalled.bodyFault = BodyFault::stall; // half the body, then silence on an open connection
    server.on("GET", "/stalled", stalled);
    // 2.5 s in all, longer than the 2 s pause limit, but never more than 0.5 s without a byte:
    // a loaded machine has 1.5 s to spare on each pause. The stalled body meets the limit
    // whatever the machine's speed.
    Reply paused = Reply::bytes(std::string(6000, 'x'), "application/octet-stream");
    paused.chunks = 6;
    paused.chunkGap = 500ms;
    server.on("GET", "/paused", paused);
    ResponseLimitedClient client(quillora::testing::kAnsweringServerLimit, 2000ms);

    EXPECT_THROW(runBlocking(client.send(get(server.url() + "/stalled"))), TimeoutError);
    EXPECT_EQ(runBlocking(client.send(get(server.url() + "/paused"))).body.size(), 6000);
}

// The limit on the answer's start counts from the end of the request: a body that takes longer than
// it to go out on a slow line is not cut as long as it moves, while one that stops moving is.
TEST(ResponseLimitedClient, ARequestBodyIsLimitedByItsProgressNotByTheAnswersStartLimit)
{
    LoopbackServer server;
    server.on("POST", "/upload", Reply::json({{"ok", true}}));
    const HttpRequest upload{"POST", QUrl(server.url() + "/upload"), "application/octet-stream",
                             QByteArray(16 * 1024 * 1024, 'x')};
    // On loopback the connection's buffers grow to a few megabytes, whose reading counts in the
    // answer's start: the limit leaves room for them, and the whole body takes far longer.
    ExchangeLimits limits = ResponseLimitedClient::defaultLimits(3000ms, 2000ms);
    limits.sendStall = 1500ms;

    server.shapeUploads(UploadShaping{2 * 1024 * 1024}); // about 8 s
    ResponseLimitedClient slow(limits);
    EXPECT_EQ(runBlocking(slow.send(upload)).status, 200);

    server.shapeUploads(UploadShaping{0, 1024 * 1024, 20s}); // the server stops reading early on
    ResponseLimitedClient stalled(limits);
    QElapsedTimer clock;
    clock.start();
    try {
        runBlocking(stalled.send(upload));
        FAIL() << "a request that stopped going out was answered";
    } catch (const TimeoutError& e) {
        EXPECT_NE(std::string(e.what()).find("stopped going out"), std::string::npos) << e.what();
    }
    EXPECT_LT(clock.elapsed(), 15000) << "the stalled request was not given up on its progress";
}

TEST(ResponseLimitedClient, HeadersJustInsideTheLimitPass)
{
    LoopbackServer server;
    Reply late = Reply::json({{"ok", true}});
    late.delayBeforeHeaders = 100ms;
    server.on("GET", "/late", late);
    ResponseLimitedClient client(3000ms);
    EXPECT_EQ(runBlocking(client.send(get(server.url() + "/late"))).status, 200);
}

TEST(ResponseLimitedClient, RefusedConnectionIsAConnectionError)
{
    QString deadUrl;
    {
        LoopbackServer gone;
        deadUrl = gone.url();
    }
    ResponseLimitedClient client(2000ms);
    EXPECT_THROW(runBlocking(client.send(get(deadUrl + "/x"))), ConnectionError);
}

TEST(ResponseLimitedClient, ErrorStatusesAreAnswersNotFailures)
{
    LoopbackServer server;
    server.on("GET", "/boom", Reply::withStatus(500, "down"));
    ResponseLimitedClient client;
    const HttpResponse response = runBlocking(client.send(get(server.url() + "/boom")));
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "down");
    EXPECT_EQ(runBlocking(client.send(get(server.url() + "/unrouted"))).status, 404);
}

TEST(ResponseLimitedClient, AbortAllEndsRequestsInFlightWithConnectionError)
{
    LoopbackServer server;
    server.on("GET", "/hang", Reply::hang());
    ResponseLimitedClient client(10s);
    auto task = client.send(get(server.url() + "/hang"));
    QTimer::singleShot(100, [&client] { client.abortAll(); });
    EXPECT_THROW(runBlocking(std::move(task)), ConnectionError);
}

TEST(ResponseLimitedClient, AsksForCompressionAndDecodesGzipAnswers)
{
    LoopbackServer server;
    const std::string text = R"({"courses":[)" + std::string(50000, ' ') + "]}";
    Reply compressed = Reply::bytes(gzip(text), "application/octet-stream");
    compressed.headers = {{"Content-Encoding", "gzip"}};
    server.on("GET", "/big", compressed);
    ResponseLimitedClient client;
    const HttpResponse response = runBlocking(client.send(get(server.url() + "/big")));
    EXPECT_EQ(response.body.toStdString(), text);
    EXPECT_NE(server.requests().at(0).header("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST(NetworkAccess, LoopbackIsReachedDirectlyEvenWithASystemProxy)
{
    LoopbackServer server;
    server.on("GET", "/direct", Reply::json({{"ok", true}}));
    const QByteArray saved = qgetenv("http_proxy");
    qputenv("http_proxy", "http://127.0.0.1:9"); // nothing listens there
    ResponseLimitedClient client(2000ms);
    const auto run = [&] { return runBlocking(client.send(get(server.url() + "/direct"))).status; };
    int status = 0;
    EXPECT_NO_THROW(status = run());
    EXPECT_EQ(status, 200);
    if (saved.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", saved);
}

TEST(HttpResponse, TextFollowsTheDeclaredCharacterSet)
{
    struct Case {
        QByteArray contentType;
        QByteArray body;
        std::string expected;
    };
    const Case cases[] = {
        {"application/json", "{\"n\":\"\xc3\xa9t\xc3\xa9\"}", "{\"n\":\"été\"}"},
        {"application/json; charset=utf-8", "\xc3\xa9", "é"},
        {"application/json; charset=ISO-8859-1", "{\"n\":\"\xe9t\xe9\"}", "{\"n\":\"été\"}"},
        {"text/plain; charset=\"latin1\"", "\xe9", "é"},
        {"", "\xc3\xa9", "é"},
    };
    for (const Case& c : cases) {
        HttpResponse response{200, c.contentType, c.body};
        EXPECT_EQ(response.textUtf8("/x"), c.expected) << c.contentType.toStdString();
    }
    HttpResponse unknown{200, "application/json; charset=klingon", "{}"};
    EXPECT_THROW(unknown.textUtf8("/x"), DecodeError);
}

TEST(ServerUrl, HttpsRequiredExceptOnLoopback)
{
    struct Case {
        const char* url;
        const char* accepted; // nullptr: refused
    };
    const Case cases[] = {
        {"https://api.example.org", "https://api.example.org"},
        {"https://api.example.org/", "https://api.example.org"},
        {"https://api.example.org/base//", "https://api.example.org/base"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.5.0.1", "http://127.5.0.1"},
        {"http://localhost:3000/", "http://localhost:3000"},
        {"http://[::1]:3000", "http://[::1]:3000"},
        {"http://api.example.org", nullptr},
        {"http://10.0.0.1", nullptr},
        {"ftp://127.0.0.1", nullptr},
        {"not a url", nullptr},
        {"https://api.example.org?x=1", nullptr},
    };
    for (const Case& c : cases) {
        if (c.accepted)
            EXPECT_EQ(checkedBaseUrl(QString::fromUtf8(c.url)).toStdString(), c.accepted) << c.url;
        else
            EXPECT_THROW(checkedBaseUrl(QString::fromUtf8(c.url)), std::invalid_argument) << c.url;
    }
}

TEST(ServerUrl, IdsBecomeOneEncodedPathSegment)
{
    EXPECT_EQ(pathSegment("7f1c-42_a.b~c").toStdString(), "7f1c-42_a.b~c");
    EXPECT_EQ(pathSegment("../x").toStdString(), "..%2Fx");
    EXPECT_EQ(pathSegment("a b?c#d%").toStdString(), "a%20b%3Fc%23d%25");
    EXPECT_EQ(pathSegment("é").toStdString(), "%C3%A9");
}

TEST(ResponseLimitedClient, LargeHighlyCompressedAnswersArriveWhole)
{
    // A whole programme's content compresses far beyond what Qt lets through by default.
    LoopbackServer server;
    const std::string text = "{\"courses\":[\"" + std::string(30 * 1024 * 1024, 'a') + "\"]}";
    Reply compressed = Reply::bytes(gzip(text), "application/octet-stream");
    compressed.headers = {{"Content-Encoding", "gzip"}};
    server.on("GET", "/big", compressed);
    ResponseLimitedClient client;
    const HttpResponse response = runBlocking(client.send(get(server.url() + "/big")));
    EXPECT_EQ(response.body.size(), static_cast<qsizetype>(text.size()));
}

TEST(ResponseLimitedClient, ASuccessfulStatusWithABrokenBodyIsAFailureNotAPartialAnswer)
{
    LoopbackServer server;
    Reply corrupt = Reply::bytes("this is not gzip data at all", "application/octet-stream");
    corrupt.headers = {{"Content-Encoding", "gzip"}};
    server.on("GET", "/corrupt", corrupt);
    ResponseLimitedClient client;
    EXPECT_THROW(runBlocking(client.send(get(server.url() + "/corrupt"))), ConnectionError);
}

TEST(ContentEncoding, InflatesWhatServersSendAndRefusesTheRest)
{
    const std::string text = std::string(100000, 'q') + "fin";
    const auto compressed = [&](int windowBits) {
        return QByteArray::fromStdString(compress(text, windowBits));
    };
    const QByteArray gz = compressed(15 + 16);
    struct Case {
        QByteArray body;
        QByteArray encoding;
    };
    for (const Case& c :
         {Case{gz, "gzip"}, Case{gz, "X-GZIP"}, Case{gz + gz, "gzip"}, Case{compressed(15), "deflate"},
          Case{compressed(-15), "deflate"}, Case{QByteArray::fromStdString(text), ""},
          Case{QByteArray::fromStdString(text), "identity"}}) {
        const QByteArray expected = QByteArray::fromStdString(c.body == gz + gz ? text + text : text);
        EXPECT_EQ(decodeContent(c.body, c.encoding, "/x", 1 << 20), expected) << c.encoding.toStdString();
    }
    EXPECT_THROW(decodeContent(gz.left(gz.size() / 2), "gzip", "/x", 1 << 20), ConnectionError);
    EXPECT_THROW(decodeContent(gz, "gzip", "/x", 1000), ConnectionError);
    EXPECT_THROW(decodeContent(gz, "br", "/x", 1 << 20), ConnectionError);
}
