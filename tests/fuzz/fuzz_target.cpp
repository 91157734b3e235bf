// libFuzzer entry point for what Quillora reads from outside: records as the server sends them,
// the profile registry, the placement test file and the server's advice, the API answers the
// synchronisation reads, lesson HTML (as plain text and as the lesson page's blocks) and data URIs. Built once per target, QUILLORA_FUZZ_TARGET
// naming which; a refusal by exception is a pass, a crash, a leak or a sanitizer report is a
// finding.

#include "data/profile_registry.h"
#include "logic/data_uri.h"
#include "logic/html_blocks.h"
#include "logic/html_text.h"
#include "logic/video_links.h"
#include "models/activity.h"
#include "models/api_answers.h"
#include "models/course.h"
#include "models/course_resource.h"
#include "models/learner.h"
#include "models/placement.h"

#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The tags a text block may hand to the rich-text view. Every "<" of a text block must open or
// close one of them: the source's own "<" are escaped, so anything else means markup got through.
bool isTagTheViewDraws(std::string_view name)
{
    static constexpr std::string_view kDrawn[] = {
        "p",      "div",  "br",     "hr",    "h1",  "h2",  "h3",  "h4",    "h5",    "h6",         "ul",
        "ol",     "li",   "dl",     "dt",    "dd",  "strong", "b", "em",   "i",     "u",          "s",
        "strike", "del",  "sub",    "sup",   "small", "big", "code", "pre", "blockquote", "table", "thead",
        "tbody",  "tfoot", "tr",    "th",    "td",  "caption", "a"};
    for (std::string_view drawn : kDrawn)
        if (name == drawn)
            return true;
    return false;
}

void checkTextBlock(std::string_view html)
{
    for (std::size_t lt = html.find('<'); lt != std::string_view::npos; lt = html.find('<', lt + 1)) {
        std::size_t begin = lt + 1;
        if (begin < html.size() && html[begin] == '/')
            ++begin;
        std::size_t end = begin;
        while (end < html.size() && html[end] != ' ' && html[end] != '>')
            ++end;
        if (end == html.size() || !isTagTheViewDraws(html.substr(begin, end - begin))) {
            std::fprintf(stderr, "a text block lets through markup the view must not get: %.*s\n",
                         static_cast<int>(html.size() - lt), html.data() + lt);
            std::abort();
        }
    }
}

// Pictures only ever come inline or over https; local files must never be fetched.
void checkImageBlock(std::string_view address)
{
    const auto startsWithIgnoringCase = [&](const char* prefix) {
        const std::size_t length = std::strlen(prefix);
        if (address.size() < length)
            return false;
        for (std::size_t i = 0; i < length; ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i])
                return false;
        return true;
    };
    if (!startsWithIgnoringCase("data:image/") && !startsWithIgnoringCase("https://")) {
        std::fprintf(stderr, "a picture block points elsewhere: %.*s\n", static_cast<int>(address.size()),
                     address.data());
        std::abort();
    }
}

// The lesson page's blocks, then what the page does with each: the page to open for a video, the
// host it shows; the whole input also goes through the link rules as if it were an address.
void splitLessonBlocks(const std::uint8_t* data, std::size_t size)
{
    for (const HtmlBlock& block : splitHtmlBlocks(text(data, size))) {
        switch (block.kind) {
        case HtmlBlock::Kind::Text:
            checkTextBlock(block.content);
            break;
        case HtmlBlock::Kind::Video:
            if (block.content.empty())
                std::abort();
            (void)watchUrl(block.content);
            (void)addressHost(block.content);
            break;
        case HtmlBlock::Kind::Image:
            checkImageBlock(block.content);
            break;
        }
    }
    (void)lessonLinkTarget(text(data, size));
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
    {"html_blocks", splitLessonBlocks},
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
