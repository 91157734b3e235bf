// The proxy named by the environment, read as command-line tools read it.

#include "api/environment_network.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace quillora;

namespace {

struct ProxyCase {
    const char* name;
    std::map<std::string, QString> environment;
    const char* scheme;
    const char* host;
    // Expected: none, "direct", or "http host:port" / "socks host:port".
    const char* expected;
};

std::string describe(const std::optional<QNetworkProxy>& proxy)
{
    if (!proxy)
        return "none";
    if (proxy->type() == QNetworkProxy::NoProxy)
        return "direct";
    const std::string kind = proxy->type() == QNetworkProxy::Socks5Proxy ? "socks " : "http ";
    std::string out = kind + proxy->hostName().toStdString() + ":" + std::to_string(proxy->port());
    if (!proxy->user().isEmpty())
        out += " as " + proxy->user().toStdString() + "/" + proxy->password().toStdString();
    return out;
}

TEST(EnvironmentProxy, IsReadAsCommandLineToolsReadIt)
{
    const ProxyCase cases[] = {
        {"nothing set", {}, "https", "api.example.org", "none"},
        {"https_proxy", {{"https_proxy", "http://proxy:3128"}}, "https", "api.example.org", "http proxy:3128"},
        {"upper case", {{"HTTPS_PROXY", "http://proxy:3128"}}, "https", "api.example.org", "http proxy:3128"},
        {"no scheme means http", {{"https_proxy", "proxy.lan:3128"}}, "https", "api.example.org", "http proxy.lan:3128"},
        {"all_proxy", {{"all_proxy", "proxy:8000"}}, "https", "api.example.org", "http proxy:8000"},
        {"ALL_PROXY socks", {{"ALL_PROXY", "socks5h://gate:1080"}}, "https", "api.example.org", "socks gate:1080"},
        {"the scheme's own first", {{"all_proxy", "a:1"}, {"https_proxy", "b:2"}}, "https", "x.org", "http b:2"},
        {"http_proxy is not for https", {{"http_proxy", "a:1"}}, "https", "x.org", "none"},
        {"login", {{"https_proxy", "http://agent:s%40cret@proxy:3128"}}, "https", "x.org", "http proxy:3128 as agent/s@cret"},
        {"no_proxy suffix", {{"https_proxy", "a:1"}, {"no_proxy", "localhost,.example.org"}}, "https", "api.example.org", "direct"},
        {"no_proxy exact with port", {{"https_proxy", "a:1"}, {"NO_PROXY", "api.example.org:443"}}, "https", "api.example.org", "direct"},
        {"no_proxy elsewhere", {{"https_proxy", "a:1"}, {"no_proxy", "example.com"}}, "https", "api.example.org", "http a:1"},
        {"no_proxy star", {{"https_proxy", "a:1"}, {"no_proxy", "*"}}, "https", "api.example.org", "direct"},
        {"no_proxy is not a substring match", {{"https_proxy", "a:1"}, {"no_proxy", "ple.org"}}, "https", "api.example.org", "http a:1"},
    };
    for (const ProxyCase& c : cases) {
        const auto read = [&c](const char* name) {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? QString() : it->second;
        };
        EXPECT_EQ(describe(environmentProxy(QString::fromLatin1(c.scheme), QString::fromLatin1(c.host), read)),
                  c.expected)
            << c.name;
    }
}

} // namespace
