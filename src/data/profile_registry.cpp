/*
 * Keeps the learner profiles of one data folder in a JSON file, with the id of the active profile
 * and the chosen language. Loading reads the whole text through the store and decodes it into
 * memory, and lookups then work on that memory and hand out copies. Remembering, adding,
 * activating or forgetting a profile changes memory first and then rewrites the complete file,
 * whereas setting the language waits for an explicit save. Profiles made by firstProfile or
 * newProfile are not in the list until remember or add puts them there.
 */
#include "data/profile_registry.h"

#include "data/durable_file.h"
#include "logic/file_names.h"
#include "logic/ids.h"
#include "logic/iso_time.h"
#include "models/json_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quillora {
namespace fs = std::filesystem;
using namespace json_read;

LearnerProfile LearnerProfile::withLearner(const Learner& learner, TimePoint time) const
{
    // The id and dbFile carry over, so the result still points at the same database, while name,
    // matricule and phone are all replaced, even by empty values.
    LearnerProfile p{id, dbFile, learner.fullName, learner.matricule, learner.phone, time};
    return p;
}

LearnerProfile LearnerProfile::fromJson(const Json& json)
{
    constexpr const char* R = "LearnerProfile";
    requireObject(json, R);
    LearnerProfile p;
    p.id = requiredString(json, R, "id");
    p.dbFile = requiredString(json, R, "dbFile");
    if (!isPlainFileName(p.dbFile))
        throw DecodeError(R, "dbFile", "not a plain file name");
    p.fullName = optionalString(json, R, "fullName");
    p.matricule = optionalString(json, R, "matricule");
    p.phone = optionalString(json, R, "phone");
    if (const auto text = optionalString(json, R, "lastUsedAt"))
        p.lastUsedAt = parseIsoDateTime(*text);
    return p;
}

Json LearnerProfile::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["dbFile"] = dbFile;
    if (fullName)
        json["fullName"] = *fullName;
    if (matricule)
        json["matricule"] = *matricule;
    if (phone)
        json["phone"] = *phone;
    if (lastUsedAt)
        json["lastUsedAt"] = formatLocalIso(*lastUsedAt);
    return json;
}

// ---- File store -------------------------------------------------------------------------------

FileProfileStore FileProfileStore::inFolder(const std::string& dataDir)
{
    return FileProfileStore((fs::path(dataDir) / kRegistryFileName).string());
}

std::optional<std::string> FileProfileStore::read() const
{
    // The error_code overload reports instead of throwing. The not_found type has to be tested
    // before ec, because a missing file may set ec as well, and it must count as "no registry yet"
    // rather than as a failure.
    std::error_code ec;
    const auto status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found)
        return std::nullopt;
    // Anything but a readable regular file (a folder, a permission error) is a read failure,
    // not an empty registry: saving over it later would lose the profiles it may hold.
    if (ec || !fs::is_regular_file(status))
        throw std::system_error(ec ? ec : std::make_error_code(std::errc::is_a_directory),
                                "cannot read " + path_);
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        throw std::system_error(errno, std::generic_category(), "cannot read " + path_);
    // An empty file gives an empty string, not nullopt. In load that string fails to parse and
    // ends as an empty registry.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw std::system_error(errno, std::generic_category(), "cannot read " + path_);
    return text.str();
}

void FileProfileStore::write(const std::string& text) const
{
    replaceFileDurably(path_, text);
}

// ---- Registry ---------------------------------------------------------------------------------

ProfileRegistry ProfileRegistry::load(FileProfileStore store)
{
    ProfileRegistry registry(std::move(store));
    // This read stays outside the try block, so a file that exists but cannot be read throws to
    // the caller instead of passing for an empty registry.
    const auto text = registry.store_.read();
    if (!text)
        return registry;
    // Damage is tolerated: whatever was read before the first fault is kept, and the file stays
    // as it is until the next save.
    try {
        const Json json = Json::parse(*text);
        if (!json.is_object())
            return registry;
        if (!isMissing(json, "profiles")) {
            const Json& list = json.at("profiles");
            if (!list.is_array())
                return registry;
            // Entries are appended one by one, so the position of a fault matters: with three
            // entries and a bad second one, the first is kept, the third is not reached, and
            // active and lang stay unset.
            for (const Json& element : list)
                registry.profiles_.push_back(LearnerProfile::fromJson(element));
        }
        registry.active_ = optionalString(json, "Registry", "active");
        registry.lang_ = optionalString(json, "Registry", "lang");
    } catch (const Json::exception&) {
    } catch (const DecodeError&) {
    }
    return registry;
}

std::string ProfileRegistry::toJsonText() const
{
    Json json = Json::object();
    json["version"] = 1;
    // Both branches are wrapped in Json because the conditional operator needs one common type.
    // Having no active profile is written as null, whereas an unset lang is left out.
    json["active"] = active_ ? Json(*active_) : Json(nullptr);
    if (lang_)
        json["lang"] = *lang_;
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json list = Json::array();
    for (const auto& p : profiles_)
        list.push_back(p.toJson());
    json["profiles"] = std::move(list);
    return json.dump();
}

void ProfileRegistry::save() const
{
    // The text is complete before write is called, so an error while building it leaves the
    // existing file untouched.
    store_.write(toJsonText());
}

LearnerProfile ProfileRegistry::firstProfile() const
{
    // The profile is recognised by its database file, not by its place in the list. When none
    // matches, each call makes a new id, so the caller must store the result to keep that id.
    for (const auto& p : profiles_)
        if (p.dbFile == kFirstProfileDbFile)
            return p;
    return LearnerProfile{newId(), kFirstProfileDbFile, {}, {}, {}, {}};
}

std::vector<LearnerProfile> ProfileRegistry::registered() const
{
    std::vector<LearnerProfile> out;
    for (const auto& p : profiles_)
        if (p.fullName)
            out.push_back(p);
    // A profile without a last use counts as TimePoint{} and so sorts behind later dates. Equal
    // times keep their order in the list, thanks to the stable sort.
    std::stable_sort(out.begin(), out.end(), [](const LearnerProfile& a, const LearnerProfile& b) {
        return a.lastUsedAt.value_or(TimePoint{}) > b.lastUsedAt.value_or(TimePoint{});
    });
    return out;
}

bool ProfileRegistry::hasRegistered() const
{
    return std::any_of(profiles_.begin(), profiles_.end(),
                       [](const LearnerProfile& p) { return p.fullName.has_value(); });
}

std::optional<LearnerProfile> ProfileRegistry::byId(const std::string& id) const
{
    for (const auto& p : profiles_)
        if (p.id == id)
            return p;
    return std::nullopt;
}

std::optional<LearnerProfile> ProfileRegistry::active() const
{
    // An active id that matches no listed profile gives the same answer as no active id at all.
    return active_ ? byId(*active_) : std::nullopt;
}

void ProfileRegistry::remember(const LearnerProfile& profile)
{
    // Erasing before appending keeps ids unique and moves a known profile to the end of the list
    // with its new data.
    std::erase_if(profiles_, [&](const LearnerProfile& p) { return p.id == profile.id; });
    profiles_.push_back(profile);
    active_ = profile.id;
    save();
}

void ProfileRegistry::add(const LearnerProfile& profile)
{
    std::erase_if(profiles_, [&](const LearnerProfile& p) { return p.id == profile.id; });
    profiles_.push_back(profile);
    save();
}

void ProfileRegistry::setActive(std::optional<std::string> id)
{
    // The id is not checked against the list, and nullopt leaves no profile active.
    active_ = std::move(id);
    save();
}

void ProfileRegistry::forget(const std::string& id)
{
    // Only the registry entry goes; the database file is not touched here. If the entry was the
    // active one, no other profile takes its place.
    std::erase_if(profiles_, [&](const LearnerProfile& p) { return p.id == id; });
    if (active_ == id)
        active_.reset();
    save();
}

LearnerProfile ProfileRegistry::newProfile()
{
    // The same id goes into the file name: id "abc" gives "learning-abc.db". The hyphen keeps it
    // distinct from "learning.db", by which firstProfile finds its entry.
    const std::string id = newId();
    return LearnerProfile{id, "learning-" + id + ".db", {}, {}, {}, {}};
}

bool samePhone(std::string_view a, std::string_view b)
{
    auto digitsOf = [](std::string_view s) {
        std::string d;
        for (char c : s)
            if (c >= '0' && c <= '9')
                d += c;
        return d;
    };
    const std::string da = digitsOf(a);
    const std::string db = digitsOf(b);
    // Comparing only the shorter length lets a number match with or without its prefix: "+99 12 34
    // 56 78" gives 9912345678 and "12-34-56-78" gives 12345678, so n is 8 and the last eight
    // digits agree.
    const std::size_t n = std::min(da.size(), db.size());
    // Short or empty numbers never match, not even themselves, since so few digits could belong to
    // several people.
    if (n < 8)
        return false;
    return da.compare(da.size() - n, n, db, db.size() - n, n) == 0;
}

} // namespace quillora
