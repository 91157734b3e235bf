/*
 * Turns answers to the placement test into advice per course and keeps that advice as one JSON
 * document in a repository setting. Changes to it read the whole list through localAdvice, alter
 * it in memory and write it back whole. Both submit paths write the advice and queue the answers
 * in one transaction, but submit replaces a course's earlier advice while submitGlobal keeps it.
 * Whether the global test is done follows from a flag setting or, failing that, from advice
 * existing for the stored courses.
 */
#include "data/placement_store.h"

#include "logic/iso_time.h"
#include "logic/placement.h"
#include "models/json_read.h"

#include <algorithm>

namespace quillora {
namespace {

// Sets or replaces the advice of its course: a replaced entry keeps its position, a new one goes
// last.
void upsert(std::vector<PlacementModuleAdvice>& modules, PlacementModuleAdvice advice)
{
    const auto it = std::find_if(modules.begin(), modules.end(), [&](const PlacementModuleAdvice& m) {
        return m.courseId == advice.courseId;
    });
    if (it == modules.end())
        modules.push_back(std::move(advice));
    else
        *it = std::move(advice);
}

// The result points into `modules`, so it is valid only until that vector is changed or destroyed.
// Callers copy the entry before either happens.
const PlacementModuleAdvice* findAdvice(const std::vector<PlacementModuleAdvice>& modules,
                                        const std::string& courseId)
{
    const auto it = std::find_if(modules.begin(), modules.end(),
                                 [&](const PlacementModuleAdvice& m) { return m.courseId == courseId; });
    return it == modules.end() ? nullptr : &*it;
}

} // namespace

std::vector<PlacementSectionData> loadPlacementSections(const AssetLoader& loadAsset)
{
    std::vector<PlacementSectionData> sections;
    try {
        sections = parsePlacementSections(Json::parse(loadAsset(kPlacementAsset)));
    } catch (const std::exception&) {
        // A missing or broken asset means there is no placement test to take.
        return {};
    }
    // A section without questions is no test: nothing could be answered, and the module it
    // stands for would wait for its result for ever.
    std::erase_if(sections, [](const PlacementSectionData& s) { return s.questions.empty(); });
    return sections;
}

std::optional<PlacementSectionData> loadPlacementSection(const AssetLoader& loadAsset,
                                                         const std::string& courseId)
{
    // The loop keeps the returned temporary vector alive until it ends, so the matching section
    // can be moved out instead of copied.
    for (PlacementSectionData& section : loadPlacementSections(loadAsset))
        if (section.courseId == courseId)
            return std::move(section);
    return std::nullopt;
}

std::vector<PlacementModuleAdvice> PlacementStore::localAdvice()
{
    const std::optional<std::string> stored = repository_.getSetting(kPlacementAdviceSetting);
    if (!stored || stored->empty())
        return {};
    PlacementAdvice advice;
    try {
        advice = PlacementAdvice::fromJson(Json::parse(*stored));
    } catch (const std::exception&) {
        // Unreadable advice counts as none; the next submission overwrites it.
        return {};
    }
    // Passing the entries through upsert removes repeated courses: a stored list of A, B, A'
    // becomes A', B. The lookups and submits below can therefore count on one entry per course.
    std::vector<PlacementModuleAdvice> modules;
    for (PlacementModuleAdvice& m : advice.modules)
        upsert(modules, std::move(m));
    return modules;
}

std::optional<PlacementModuleAdvice> PlacementStore::adviceFor(const std::string& courseId)
{
    const std::vector<PlacementModuleAdvice> modules = localAdvice();
    if (const PlacementModuleAdvice* found = findAdvice(modules, courseId))
        return *found;
    return std::nullopt;
}

bool PlacementStore::hasTakenGlobal(const std::vector<std::string>& courseIds)
{
    // all_of is true for an empty range, so without this check a device with no courses would
    // count as fully placed.
    if (courseIds.empty())
        return false;
    const std::vector<PlacementModuleAdvice> modules = localAdvice();
    return std::all_of(courseIds.begin(), courseIds.end(),
                       [&](const std::string& id) { return findAdvice(modules, id) != nullptr; });
}

// Overwrites the whole document, so `modules` must hold the older advice too. The document has a
// single time, which then also covers entries from earlier submissions. Both callers have a
// transaction open.
void PlacementStore::writeAdvice(std::vector<PlacementModuleAdvice> modules, const std::string& submittedAt)
{
    repository_.setSetting(kPlacementAdviceSetting,
                           PlacementAdvice{std::move(modules), submittedAt}.toJson().dump());
}

PlacementModuleAdvice PlacementStore::submit(const PlacementAnswers& answers, const std::string& learnerId,
                                             const PlacementSectionData& section)
{
    PlacementModuleAdvice advice{section.courseId, section.title, recommendationFor(section.score(answers))};
    // The same moment goes into the advice and into the queued submission.
    const std::string now = formatUtcIso(clock_.now());
    std::vector<PlacementModuleAdvice> modules = localAdvice();
    upsert(modules, advice);

    // Advice and queued answers are written together: advice without its submission would
    // mark the module placed on this device while the server never hears of it.
    sqlite::Transaction tx(repository_.database());
    writeAdvice(std::move(modules), now);
    repository_.savePlacementSubmission(answers, section.courseId, learnerId, now);
    tx.commit();
    return advice;
}

std::vector<PlacementModuleAdvice>
PlacementStore::submitGlobal(const PlacementAnswers& answers, const std::string& learnerId,
                             const std::vector<PlacementSectionData>& sections)
{
    const std::string now = formatUtcIso(clock_.now());
    std::vector<PlacementModuleAdvice> modules = localAdvice();
    std::vector<PlacementModuleAdvice> result;
    std::vector<std::string> newlyPlaced;
    for (const PlacementSectionData& section : sections) {
        // New advice is added to `modules` inside the loop, so a second section of the same course
        // finds it here: sections A, B, A give three results but queue A and B once. The entry is
        // copied at once, as a later push_back could invalidate the pointer.
        if (const PlacementModuleAdvice* earlier = findAdvice(modules, section.courseId)) {
            result.push_back(*earlier);
            continue;
        }
        PlacementModuleAdvice advice{section.courseId, section.title,
                                     recommendationFor(section.score(answers))};
        modules.push_back(advice);
        result.push_back(std::move(advice));
        newlyPlaced.push_back(section.courseId);
    }

    sqlite::Transaction tx(repository_.database());
    // The full set of answers is queued once per newly placed course, not split by section. When
    // no course is new, nothing is queued, but the advice is still rewritten with the new time.
    for (const std::string& courseId : newlyPlaced)
        repository_.savePlacementSubmission(answers, courseId, learnerId, now);
    writeAdvice(std::move(modules), now);
    tx.commit();
    return result;
}

void PlacementStore::adoptServerAdvice(const PlacementAdvice& advice)
{
    // Storing an empty list would erase the advice held on this device.
    if (advice.modules.empty())
        return;
    repository_.setSetting(kPlacementAdviceSetting, advice.toJson().dump());
}

bool PlacementStore::globalDoneLocally()
{
    // The flag is checked first because it can settle the question even when no courses are
    // stored, a case in which the check below gives false.
    if (repository_.getSetting(kPlacementGlobalDoneSetting) == "true")
        return true;
    std::vector<std::string> courseIds;
    for (const Course& course : *repository_.listCourses())
        courseIds.push_back(course.id);
    return hasTakenGlobal(courseIds);
}

bool globalPlacementDoneOnDevice(LearningRepository& repository, const Learner* learner)
{
    return learner != nullptr && PlacementStore(repository).globalDoneLocally();
}

} // namespace quillora
