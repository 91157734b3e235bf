// quillora-dev-server: the fake programme server as a program, on 127.0.0.1, serving the shipped
// seed content and a few resource files, for trying the application or quillora-cli by hand:
//   quillora-dev-server --port 8765 &
//   quillora-cli --data-dir /tmp/q --server http://127.0.0.1:8765 sync
#include "support/fake_programme_server.h"
#include "support/wire_samples.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

using namespace quillora::test;

namespace {

// Written by the signal handlers and polled by main; being atomic, the write becomes visible to
// the loop.
std::atomic<bool> interrupted{false};

Json readJson(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Loads the reference lists before the courses, and gives each course one small resource file. A
// failed read or a course without an id throws to main, which ends with status 1.
void publishSeed(FakeProgrammeServer& server, const std::string& assets)
{
    const Json reference = readJson(assets + "/seed/reference.json");
    for (const Json& a : reference.value("administrations", Json::array()))
        server.putAdministration(a);
    for (const Json& r : reference.value("regions", Json::array()))
        server.putRegion(r);
    int resource = 0;
    // value returns a copy, so the loop's list outlives the temporary document from readJson.
    for (const Json& course : readJson(assets + "/seed/courses.json").value("courses", Json::array())) {
        server.putCourse(course);
        // Numbered from 1 across the courses: the second course gets res-2.
        const std::string id = "res-" + std::to_string(++resource);
        server.putResource(samples::resource(id, course.at("id").get<std::string>(), resource),
                           "%PDF-1.4\n% resource " + id + " of " + course.at("id").get<std::string>() + "\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    int port = 8765;
    std::string assets = QUILLORA_ASSETS_DIR;
    // An option given last without its value fails the i + 1 < argc test and falls through to the
    // usage message with status 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::cerr << "usage: quillora-dev-server [--port N] [--assets DIR]\n";
            return 2;
        }
    }
    try {
        FakeProgrammeServer server(port);
        publishSeed(server, assets);
        server.setCommunityLinks(
            {{"whatsapp", "https://chat.whatsapp.com/example"}, {"telegram", "https://t.me/example"}});
        // Flushed per request, so that the lines appear at once when the output goes to a pipe or
        // file.
        server.http().setLogger([](const RecordedRequest& r, int status, std::size_t bytes) {
            std::cout << r.method << " " << r.target << " -> " << status << " (" << bytes << " bytes)\n"
                      << std::flush;
        });
        std::cout << "Serving the programme on " << server.url().toStdString() << " (Ctrl-C to stop)\n"
                  << std::flush;
        // The handlers do nothing but set the flag, since little else is allowed inside a signal
        // handler; leaving the loop then lets the server's destructor run.
        std::signal(SIGINT, [](int) { interrupted = true; });
        std::signal(SIGTERM, [](int) { interrupted = true; });
        // Checked every 100 ms, so a signal ends the wait within about that time.
        while (!interrupted)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } catch (const std::exception& e) {
        std::cerr << "quillora-dev-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
