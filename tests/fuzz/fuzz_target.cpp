// libFuzzer entry point for what Quillora reads from outside: records as the server sends them,
// the profile registry, the placement test file and the server's advice, the API answers the
// synchronisation reads, lesson HTML and data URIs. Built once per target, QUILLORA_FUZZ_TARGET
// naming which; a refusal by exception is a pass, a crash, a leak or a sanitizer report is a
// finding.

#include "data/profile_registry.h"
#include "logic/data_uri.h"
#include "logic/html_text.h"
#include "models/activity.h"
#include "models/api_answers.h"
#include "models/course.h"
#include "models/course_resource.h"
#include "models/learner.h"
#include "models/placement.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

using namespace quillora;

namespace {

template <typename Read> void parseThen(const std::uint8_t* data, std::size_t size, Read read)
{
    const Json json = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return;
    try {
        read(json);
    } catch (const std::exception&) {
    }
}

std::string_view text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The registry is read from its file, as at start-up.
void loadRegistry(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/quillora-fuzz-registry-" + std::to_string(getpid()) + ".json";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        const ProfileRegistry registry = ProfileRegistry::load(FileProfileStore(path));
        (void)registry.registered();
        (void)registry.active();
    } catch (const std::exception&) {
    }
}

void readApiAnswers(const std::uint8_t* data, std::size_t size)
{
    parseThen(data, size, [](const Json& answer) {
        if (!answer.is_object())
            return;
        const auto each = [&](auto read) {
            try {
                read(answer);
            } catch (const std::exception&) {
            }
        };
        each(readReferenceAnswer);
        each(readContentAnswer);
        each(readResourcesAnswer);
        each(readUpsertedLearnerAnswer);
        each(readRestoreAnswer);
        each(readCommunityAnswer);
        each(readStatsAnswer);
    });
}

using Target = void (*)(const std::uint8_t*, std::size_t);

struct NamedTarget {
    std::string_view name;
    Target run;
};

const NamedTarget kTargets[] = {
    {"course", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, Course::fromJson); }},
    {"learner", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, Learner::fromJson); }},
    {"attempt", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, Attempt::fromJson); }},
    {"progress", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, Progress::fromJson); }},
    {"session", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, Session::fromJson); }},
    {"enrollment", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, Enrollment::fromJson); }},
    {"resource", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, CourseResource::fromJson); }},
    {"registry", loadRegistry},
    {"placement_file", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, parsePlacementSections); }},
    {"placement_advice", [](const std::uint8_t* d, std::size_t s) { parseThen(d, s, PlacementAdvice::fromJson); }},
    {"api_answers", readApiAnswers},
    {"html_text", [](const std::uint8_t* d, std::size_t s) { (void)htmlToPlainText(text(d, s)); }},
    {"data_uri",
     [](const std::uint8_t* d, std::size_t s) {
         (void)decodeDataUri(text(d, s));
         (void)decodeBase64DataUri(text(d, s));
     }},
};

Target chosen()
{
    for (const NamedTarget& target : kTargets)
        if (target.name == QUILLORA_FUZZ_TARGET)
            return target.run;
    std::fprintf(stderr, "unknown fuzz target %s\n", QUILLORA_FUZZ_TARGET);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Target run = chosen();
    run(data, size);
    return 0;
}
