/*
 * Packs a profile and its database into one string of bytes, and unpacks such a string only after
 * checking it. The encoder writes the magic line, the JSON manifest on one line, the database and
 * a checksum line; the decoder walks the same layout, using the shared constants for the fixed
 * parts. It goes from the magic to the version, the sizes, the checksum and only then the
 * remaining fields, so each step relies on what the earlier ones established. A failed check ends
 * in a ProfileFileError whose kind tells the caller why.
 */
#include "session/profile_file.h"

#include "logic/iso_time.h"

#include <QCryptographicHash>
#include <QString>

#include <cstdio>

namespace quillora {
namespace {

constexpr std::string_view kMagic = "QUILLORA-PROFILE\n";
constexpr std::string_view kChecksumPrefix = "\nsha256 ";
constexpr std::size_t kChecksumHexLength = 64;

std::string sha256Hex(std::string_view bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

[[noreturn]] void damaged(const std::string& why)
{
    throw ProfileFileError(ProfileFileError::Kind::damaged, "the profile file is damaged (" + why + ")");
}

} // namespace

std::string encodeProfileFile(const ProfileFileContents& contents)
{
    Json manifest = Json::object();
    manifest["formatVersion"] = contents.formatVersion;
    manifest["server"] = contents.server;
    manifest["exportedAt"] = formatUtcIso(contents.exportedAt);
    manifest["profile"] = contents.profile.toJson();
    manifest["learnerId"] = contents.learnerId;
    // The database is raw bytes and may contain newlines or the checksum prefix itself, so the
    // reader finds its end from this size, not by searching.
    manifest["databaseSize"] = contents.database.size();
    std::string out(kMagic);
    out += manifest.dump();
    out += '\n';
    out += contents.database;
    // Covers everything written so far, but not the checksum prefix that follows; the decoder
    // hashes exactly the same range.
    const std::string checksum = sha256Hex(out);
    out += kChecksumPrefix;
    out += checksum;
    out += '\n';
    return out;
}

ProfileFileContents decodeProfileFile(const std::string& bytes, const std::string& expectedServer)
{
    if (!bytes.starts_with(kMagic))
        throw ProfileFileError(ProfileFileError::Kind::notAProfileFile, "this is not a Quillora profile file");
    // The manifest is dumped without indentation and newlines inside its strings are escaped, so
    // the first newline after the magic ends it.
    const std::size_t manifestEnd = bytes.find('\n', kMagic.size());
    if (manifestEnd == std::string::npos)
        damaged("cut short");
    Json manifest;
    try {
        manifest = Json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(kMagic.size()),
                               bytes.begin() + static_cast<std::ptrdiff_t>(manifestEnd));
    } catch (const Json::exception&) {
        damaged("unreadable description");
    }
    if (!manifest.is_object() || !manifest.contains("formatVersion") || !manifest["formatVersion"].is_number_integer())
        damaged("no format version");
    ProfileFileContents contents;
    contents.formatVersion = manifest["formatVersion"].get<int>();
    // Before anything else: a later format may be laid out otherwise.
    if (contents.formatVersion > kProfileFileFormatVersion)
        throw ProfileFileError(ProfileFileError::Kind::laterVersion,
                               "the profile file was written by a later version of Quillora (format " +
                                   std::to_string(contents.formatVersion) + "); update Quillora first");
    // Formats count from 1, so zero and negative numbers are not versions at all.
    if (contents.formatVersion < 1)
        damaged("unknown format version");
    if (!manifest.contains("databaseSize") || !manifest["databaseSize"].is_number_unsigned())
        damaged("no database size");
    const auto size = manifest["databaseSize"].get<std::uint64_t>();
    const std::size_t databaseStart = manifestEnd + 1;
    // With a 300-byte manifest and a 4096-byte database, the manifest ends at 17 + 300 = 317, the
    // database starts at 318, and the total is 318 + 4096 + 8 + 64 + 1 = 4487.
    const std::size_t expectedTotal = databaseStart + size + kChecksumPrefix.size() + kChecksumHexLength + 1;
    // The first test stops a size so large that the sum above wraps around. Once the total matches
    // exactly, the offsets used below lie inside the bytes.
    if (size > bytes.size() || bytes.size() != expectedTotal)
        damaged(bytes.size() < expectedTotal ? "cut short" : "unexpected bytes at its end");
    const std::size_t checksumStart = databaseStart + size;
    if (bytes.compare(checksumStart, kChecksumPrefix.size(), kChecksumPrefix) != 0 || bytes.back() != '\n')
        damaged("no checksum");
    const std::string stated = bytes.substr(checksumStart + kChecksumPrefix.size(), kChecksumHexLength);
    if (stated != sha256Hex(std::string_view(bytes).substr(0, checksumStart)))
        damaged("checksum mismatch");
    try {
        contents.server = manifest.at("server").get<std::string>();
        const auto exportedAt = parseIsoDateTime(manifest.at("exportedAt").get<std::string>());
        if (!exportedAt)
            damaged("unreadable date");
        contents.exportedAt = *exportedAt;
        contents.profile = LearnerProfile::fromJson(manifest.at("profile"));
        contents.learnerId = manifest.at("learnerId").get<std::string>();
    } catch (const ProfileFileError&) {
        // The unreadable date above throws from inside this try; without this clause the next one
        // would catch it and report an incomplete description instead.
        throw;
    } catch (const std::exception&) {
        damaged("incomplete description");
    }
    // An empty expected server accepts a file from any server. The test comes last, so a damaged
    // file is reported as damaged whichever server it names.
    if (!expectedServer.empty() && contents.server != expectedServer)
        throw ProfileFileError(ProfileFileError::Kind::otherServer,
                               "the profile file was made for another server (" + contents.server + ")");
    contents.database = bytes.substr(databaseStart, size);
    return contents;
}

// A hyphen is written only when a letter or digit follows, so none stands at either end of the
// name: "Ana (B.)" becomes "Ana-B".
std::string profileFileName(const std::string& fullName, TimePoint now)
{
    QString name;
    bool pendingHyphen = false;
    for (const QChar c : QString::fromStdString(fullName)) {
        if (c.isLetterOrNumber()) {
            if (pendingHyphen && !name.isEmpty())
                name += QLatin1Char('-');
            pendingHyphen = false;
            name += c;
        } else {
            pendingHyphen = true;
        }
    }
    // A name without a single letter or digit would otherwise leave the file name starting with
    // the hyphen before the date.
    if (name.isEmpty())
        name = QStringLiteral("profile");
    const CivilDate date = localDate(now);
    char day[16];
    // Zero padding keeps one learner's files in date order when sorted by name; a four-digit year
    // takes 10 characters and the terminator, within the 16 of the buffer.
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
    return name.toStdString() + "-" + day + kProfileFileExtension;
}

} // namespace quillora
