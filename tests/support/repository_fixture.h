/*
 * Opens a database file in a fresh temporary folder and puts a repository over it, reading time
 * from a hand-set clock. The static builders return filled records with fixed values and store
 * nothing, so a test saves what it needs through repo. Stamps in them default to 2024-01-01,
 * months before the clock's start.
 */
#pragma once

#include "data/database.h"
#include "data/learning_repository.h"
#include "logic/clock.h"
#include "logic/iso_time.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillora::testing {

// A real profile database in a temporary folder, with a clock the test controls.
class RepositoryTest : public ::testing::Test {
protected:
    // The clock starts at 2024-05-17 09:00 UTC, a fixed moment, so results do not depend on the
    // day of the run.
    RepositoryTest()
        : db(openAppDatabase(dir.path().string(), "learning.db")),
          clock(TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}}),
          repo(db, clock)
    {
    }

    // Quizzes keep the order of quizIds; they get no questions, and the course no lessons.
    static Course course(const std::string& id, std::vector<std::string> quizIds = {}, bool deleted = false)
    {
        Course c;
        c.id = id;
        c.version = 1;
        c.title = {"Module " + id, "Module " + id};
        c.description = {"d", "d"};
        for (const auto& q : quizIds) {
            Quiz quiz;
            quiz.id = q;
            quiz.version = 1;
            quiz.title = {"q", "q"};
            c.quizzes.push_back(quiz);
        }
        c.deleted = deleted;
        return c;
    }

    static Attempt attempt(const std::string& id, const std::string& learner, const std::string& quiz,
                           const std::string& startedAt = "2024-01-01T00:00:00.000Z")
    {
        // The score fields agree: 1 of 2 is 50 percent. Start and finish are the same instant.
        Attempt a;
        a.id = id;
        a.learnerId = learner;
        a.quizId = quiz;
        a.score = 1;
        a.maxScore = 2;
        a.percentage = 50;
        a.startedAt = startedAt;
        a.finishedAt = startedAt;
        return a;
    }

    static Progress progress(const std::string& id, const std::string& learner, const std::string& courseId,
                             int pct, std::vector<std::string> lessons = {}, bool synced = false,
                             const std::string& lastAccessAt = "2024-01-01T00:00:00.000Z")
    {
        // Filled by position, so the order here must follow the field order of Progress.
        return Progress{id, learner, courseId, std::move(lessons), pct, lastAccessAt, synced};
    }

    static Learner learner(const std::string& id)
    {
        Learner l;
        l.id = id;
        l.fullName = "Awa Ngono";
        l.phone = "699000000";
        l.matricule = "M1";
        l.administrationId = "minfi";
        l.regionId = "centre";
        l.createdAt = "2024-01-01T00:00:00.000Z";
        return l;
    }

    // Declaration order matters: db opens a file inside dir, and repo uses db and clock.
    // Destruction runs backwards, so the connection goes before its folder is removed.
    TempDir dir;
    sqlite::Connection db;
    ManualClock clock;
    LearningRepository repo;
};

} // namespace quillora::testing
