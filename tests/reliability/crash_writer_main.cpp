// Saves attempts, progress records and study sessions through the repository, one after the other,
// until it is killed, and prints "<kind> <id>" for each only once its save has returned: every line
// printed is a promise that the record survives whatever happens to the process next.
//
// Usage: quillora-crash-writer DATA_DIR DB_FILE LEARNER_ID RUN_TAG [MAX_SAVES]

#include "data/database.h"
#include "data/learning_repository.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace quillora;

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s DATA_DIR DB_FILE LEARNER_ID RUN_TAG [MAX_SAVES]\n", argv[0]);
        return 2;
    }
    const std::string learnerId = argv[3];
    const std::string tag = argv[4];
    const long maxSaves = argc > 5 ? std::stol(argv[5]) : -1;
    try {
        sqlite::Connection db = openAppDatabase(argv[1], argv[2]);
        LearningRepository repo(db);
        for (long n = 0; maxSaves < 0 || n < maxSaves; ++n) {
            const std::string id = tag + "-" + std::to_string(n);
            const char* kind = nullptr;
            switch (n % 3) {
            case 0: {
                Attempt a;
                a.id = id;
                a.learnerId = learnerId;
                a.quizId = "q1";
                a.score = 1;
                a.maxScore = 2;
                a.percentage = 50;
                a.startedAt = "2024-02-01T10:00:00.000Z";
                a.finishedAt = "2024-02-01T10:05:00.000Z";
                repo.saveAttempt(a);
                kind = "attempt";
                break;
            }
            case 1:
                repo.saveProgress(Progress{id, learnerId, "c1", {"c1-l1"}, 40, "2024-02-01T10:00:00.000Z", false});
                kind = "progress";
                break;
            default: {
                Session s;
                s.id = id;
                s.learnerId = learnerId;
                s.startedAt = "2024-02-01T10:00:00.000Z";
                s.durationSec = 60;
                repo.saveSession(s);
                kind = "session";
                break;
            }
            }
            std::printf("%s %s\n", kind, id.c_str());
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillora-crash-writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
