#pragma once

// The file that carries one profile to another computer ("<name>-<date>.quillora"): a first line
// that says what the file is, a line of JSON describing it (format version, server, the profile's
// registry entry, the learner's id, the database's size), the database itself, and a SHA-256 of
// everything before it, so that a truncated or altered file is told from a good one.

#include "data/profile_registry.h"
#include "logic/clock.h"

#include <stdexcept>
#include <string>

namespace quillora {

inline constexpr int kProfileFileFormatVersion = 1;
inline constexpr const char* kProfileFileExtension = ".quillora";

// Why a profile file is refused. The message (English) is for the command line and the log; the
// screens say it in the learner's language from the kind.
class ProfileFileError : public std::runtime_error {
public:
    enum class Kind {
        unreadable,      // the file cannot be read (or written, when exporting)
        notAProfileFile, // some other file
        damaged,         // truncated or altered
        laterVersion,    // written by a later version of the application
        otherServer,     // made for another programme server
        otherLearner,    // the learner of this computer's profile has another phone
        noLearner,       // nobody registered in the profile: nothing to carry
    };
    ProfileFileError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

struct ProfileFileContents {
    int formatVersion = kProfileFileFormatVersion;
    std::string server;
    TimePoint exportedAt;
    LearnerProfile profile;
    std::string learnerId;
    std::string database; // the bytes of a self-contained database file
};

// The whole file.
std::string encodeProfileFile(const ProfileFileContents& contents);

// Reads a file's bytes. Throws ProfileFileError: notAProfileFile, damaged, laterVersion, and
// otherServer when `expectedServer` is not empty and differs.
ProfileFileContents decodeProfileFile(const std::string& bytes, const std::string& expectedServer);

// "<name>-<date>.quillora": the learner's name with every run of characters that cannot stand in
// a file name made one hyphen, then the local date.
std::string profileFileName(const std::string& fullName, TimePoint now);

} // namespace quillora
