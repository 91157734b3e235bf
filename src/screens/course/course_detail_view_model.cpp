/*
 * Loads one module with the learner's progress, enrolment and placement, and turns them into page
 * texts, contents rows and navigation requests. load() takes a snapshot from the repository into
 * the members; the getters and row builders work from that snapshot alone. Enrolling and
 * withdrawing write to the repository and then call load() again, so the page shows what was
 * stored and not what was assumed. Two conditions, being enrolled and having placement settled,
 * decide whether the contents can open at all; section unlocking refines that for each item.
 */
#include "screens/course/course_detail_view_model.h"

#include "app/page_table.h"
#include "data/placement_store.h"
#include "data/progress_service.h"
#include "logic/course_structure.h"
#include "logic/placement.h"
#include "logic/section_unlock.h"
#include "screens/common/std_text.h"

#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>

namespace quillora {

CourseDetailViewModel::CourseDetailViewModel(QObject* parent)
    : ScreenModel(parent), m_contents(RowListModel::of<ContentsRow>(this)),
      m_enrollRules(RowListModel::of<RuleRow>(this)), m_unenrollRules(RowListModel::of<RuleRow>(this))
{
    // Slots run in the order they were connected, so the rows are already in the new language when
    // changed() tells the page to read again.
    connect(this, &ScreenModel::textsChanged, this, &CourseDetailViewModel::buildRows);
    connect(this, &ScreenModel::textsChanged, this, &CourseDetailViewModel::changed);
    // The rule lists do not need a module, so they have rows even before the first load.
    buildRules();
}

void CourseDetailViewModel::setCourseId(const QString& courseId)
{
    if (courseId == m_courseId)
        return;
    m_courseId = courseId;
    // Only the id changes here. The members still describe the former module until load() is
    // called.
    emit courseIdChanged();
}

void CourseDetailViewModel::load()
{
    LearningRepository* repo = repository();
    if (!repo || !services())
        return;
    const std::string courseId = m_courseId.toStdString();
    // Everything is read into locals and moved to the members after the try block. A read that
    // throws halfway therefore cannot leave, say, a new module beside the old progress.
    std::optional<Course> course;
    std::optional<std::string> learnerId;
    std::set<std::string> enrolledIds;
    std::set<std::string> withdrawnIds;
    std::set<std::string> completed;
    std::vector<std::string> completedInOrder;
    std::set<std::string> passed;
    std::optional<std::string> recommendation;
    bool placementReady = true;
    int resourceCount = 0;
    try {
        // Inactive modules are found too: a learner enrolled in one still reaches its page.
        const CourseList courses = repo->listCourses();
        const auto match = std::find_if(courses->begin(), courses->end(),
                                        [&](const Course& c) { return c.id == courseId; });
        // A copy, so m_course does not depend on how long the repository's list lives.
        if (match != courses->end())
            course = *match;
        // Without a learner enrolledIds stays empty, and the page ends up as not enrolled.
        if (const std::optional<Learner> learner = repo->getCurrentLearner()) {
            learnerId = learner->id;
            enrolledIds = repo->activeEnrollmentCourseIds(learner->id);
        }
        withdrawnIds = repo->staffWithdrawnCourseIds();
        resourceCount = static_cast<int>(repo->listResources(courseId).size());
        if (course) {
            ModuleProgress module = ProgressService(*repo, clock()).moduleProgress(*course, learnerId);
            completedInOrder = std::move(module.completedLessonIds);
            completed = std::move(module.completedLessons);
            passed = std::move(module.passedQuizzes);
            if (const auto advice = PlacementStore(*repo, clock()).adviceFor(courseId))
                recommendation = advice->recommendation;
            // Placement is settled when advice is stored or when the module has no placement
            // section. It is pending only when a section exists and no advice does.
            placementReady = recommendation.has_value() || !services()->placementSection(courseId);
        }
    } catch (const std::exception& e) {
        // The page stays as it was; a later load tries again.
        qWarning().noquote() << "course page not loaded:" << e.what();
        return;
    }
    m_recommendation = std::move(recommendation);
    m_placementReady = placementReady;
    // Reads the member, because the local was moved from two steps earlier.
    m_headStart = headStartFor(m_recommendation);
    m_course = std::move(course);
    m_learnerId = std::move(learnerId);
    m_completed = std::move(completed);
    m_passed = std::move(passed);
    m_completedInOrder = std::move(completedInOrder);
    // An enrolment in a module that was not found does not count, so m_enrolled being true implies
    // that m_course is set.
    m_enrolled = m_course && enrolledIds.contains(courseId);
    m_staffWithdrawn = m_course && withdrawnIds.contains(courseId);
    m_resourceCount = resourceCount;
    m_loading = false;
    buildRows();
    emit changed();
    // The flag is cleared before navigating, so a reload after coming back does not send the
    // learner off again. It is used up even when the conditions below fail, but a load that threw
    // has returned earlier and leaves it set for the next try.
    if (std::exchange(m_continueOnLoad, false)) {
        emit continueOnLoadChanged();
        // Without the placement check, startOrContinue() would open the placement test here
        // instead of an item.
        if (m_enrolled && m_placementReady && primaryEnabled())
            startOrContinue();
    }
}

void CourseDetailViewModel::setContinueOnLoad(bool continueOnLoad)
{
    if (continueOnLoad == m_continueOnLoad)
        return;
    m_continueOnLoad = continueOnLoad;
    emit continueOnLoadChanged();
}

void CourseDetailViewModel::buildRows()
{
    buildContents();
    buildRules();
}

QString CourseDetailViewModel::title() const
{
    return m_course ? fromStd(m_course->title.localize(lang().toStdString())) : QString();
}

QString CourseDetailViewModel::description() const
{
    return m_course ? fromStd(m_course->description.localize(lang().toStdString())) : QString();
}

QString CourseDetailViewModel::imageUrl() const
{
    return m_course ? fromStd(m_course->imageUrl.value_or(std::string())) : QString();
}

QString CourseDetailViewModel::durationText() const
{
    // A module without an estimate gives an empty text rather than a duration of 0.
    if (!m_course || !m_course->estimatedMinutes)
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(text(QStringLiteral("duration.about")))
        .arg(*m_course->estimatedMinutes)
        .arg(text(QStringLiteral("duration.minutes")));
}

QString CourseDetailViewModel::lessonsText() const
{
    return QStringLiteral("%1 %2").arg(m_course ? m_course->lessons.size() : 0).arg(text(QStringLiteral("course.itemsLessons")));
}

QString CourseDetailViewModel::quizzesText() const
{
    return QStringLiteral("%1 %2").arg(m_course ? m_course->quizzes.size() : 0).arg(text(QStringLiteral("course.itemsQuizzes")));
}

int CourseDetailViewModel::percent() const
{
    return m_course ? static_cast<int>(computeCoursePercent(m_completed, *m_course, m_passed)) : 0;
}

QString CourseDetailViewModel::progressText() const
{
    // The percent sign after %2 has no digit behind it, so arg() leaves it in place: 40 reads as
    // "40%".
    return QStringLiteral("%1 · %2% %3")
        .arg(text(QStringLiteral("course.progress")))
        .arg(percent())
        .arg(text(QStringLiteral("progress.complete")));
}

QString CourseDetailViewModel::bannerText() const
{
    // Stored advice comes before the reminder to take the test. When neither applies the text is
    // empty, which hides the banner.
    if (m_recommendation)
        return text(QStringLiteral("placement.badge")) + QStringLiteral(" — ") +
               text(fromStd(std::string(recommendationTextKey(*m_recommendation))));
    if (bannerHasButton())
        return text(QStringLiteral("placement.notTakenHint"));
    return {};
}

bool CourseDetailViewModel::bannerHasButton() const
{
    // The reminder is for enrolled learners only; others meet the test when they enrol.
    return !m_recommendation && m_enrolled && !m_placementReady;
}

QString CourseDetailViewModel::resourcesCountText() const
{
    // 0 and 1 both take the singular text; the plural starts at 2.
    return QStringLiteral("%1 %2").arg(m_resourceCount).arg(
        text(QLatin1String(m_resourceCount < 2 ? "resources.countOne" : "resources.countPlural")));
}

QString CourseDetailViewModel::resourcesAccessibleName() const
{
    return QStringLiteral("%1 (%2)").arg(text(QStringLiteral("resources.title"))).arg(m_resourceCount);
}

CourseDetailViewModel::Enrolment CourseDetailViewModel::enrolment() const
{
    // An active enrolment wins over an earlier withdrawal by staff.
    if (m_enrolled)
        return Enrolment::Enrolled;
    return m_staffWithdrawn ? Enrolment::StaffWithdrawn : Enrolment::NotEnrolled;
}

QString CourseDetailViewModel::primaryText() const
{
    // The same condition makes startOrContinue() open the placement test, so label, icon and
    // action have to change together.
    if (!m_placementReady)
        return text(QStringLiteral("placement.reminderCta"));
    // Completed lessons alone choose the word: a learner who has passed a quiz but finished no
    // lesson still reads "start".
    return text(QLatin1String(m_completedInOrder.empty() ? "course.start" : "course.continue"));
}

QString CourseDetailViewModel::primaryIcon() const
{
    if (!m_placementReady)
        return QStringLiteral("explore");
    return QLatin1String(m_completedInOrder.empty() ? "play_arrow" : "play_circle");
}

bool CourseDetailViewModel::primaryEnabled() const
{
    // One lesson or one quiz is enough; a module with neither leaves nothing to open.
    return m_course && !(m_course->lessons.empty() && m_course->quizzes.empty());
}

void CourseDetailViewModel::buildContents()
{
    // Clears the rows, so that none of a module shown earlier remain when the id is not found.
    if (!m_course) {
        m_contents->setRows(std::vector<ContentsRow>{});
        return;
    }
    const std::string language = lang().toStdString();
    const SectionUnlock unlock = computeSectionUnlock(*m_course, m_passed, m_headStart);
    const bool open = m_enrolled && m_placementReady;
    const QString lockedText = text(QStringLiteral("unlock.locked"));
    std::vector<ContentsRow> rows;
    // Counts items and not headers, since openItem() takes the number as a position in the item
    // sequence. The rows header, lesson, quiz, header, quiz give the items 0, 1 and 2.
    int index = 0;
    for (const TocGroup& group : groupItemsBySection(buildCourseItems(*m_course))) {
        // Items outside a section are listed without a header row.
        if (group.section) {
            ContentsRow header;
            header.header = true;
            // Section titles exist in two languages here; a language other than "en" falls back to
            // French.
            header.title = fromStd(language == "en" ? group.section->en : group.section->fr);
            header.accessibleName = header.title;
            rows.push_back(std::move(header));
        }
        for (const CourseItem& item : group.items) {
            ContentsRow row;
            row.itemIndex = index++;
            row.isQuiz = !item.isLesson();
            row.title = fromStd(item.isLesson() ? item.lesson->title.localize(language)
                                                : item.quiz->title.localize(language));
            row.kindText = text(QLatin1String(row.isQuiz ? "course.quiz" : "course.lesson"));
            // Quizzes are looked up among the passed ones and lessons among the completed ones, so
            // Done never stands on a quiz nor Passed on a lesson.
            if (row.isQuiz)
                row.status = m_passed.contains(item.id()) ? ContentsRow::Passed : ContentsRow::Todo;
            else
                row.status = m_completed.contains(item.id()) ? ContentsRow::Done : ContentsRow::Todo;
            row.statusText = text(QLatin1String(row.status == ContentsRow::Passed ? "status.passed"
                                                : row.status == ContentsRow::Done ? "status.done"
                                                                                  : "status.todo"));
            // Until the learner is enrolled and placement is settled, every item is locked,
            // whatever the section rules allow.
            row.locked = open ? !unlock.allows(item) : true;
            // The hint names the first obstacle to clear: enrolment, then placement, then the
            // unlock rules. A visitor to a module with a pending test is told to enrol, not to
            // take the test. The hint is filled in on open rows too, so row.locked decides whether
            // it applies.
            if (!m_enrolled)
                row.lockedHint = text(QStringLiteral("enrollment.lockedHint"));
            else if (!m_placementReady)
                row.lockedHint = text(QStringLiteral("placement.lockedHint"));
            else if (row.isQuiz && isFinalExam(*item.quiz))
                row.lockedHint = text(QStringLiteral("unlock.finalLockedHint"));
            else
                row.lockedHint = text(QStringLiteral("unlock.lockedHint"));
            // A locked row speaks the lock and its reason in place of the status. Passing all
            // values to one arg() call fills them in a single pass, so a title containing "%2" is
            // not taken for a placeholder.
            row.accessibleName = row.locked
                                     ? QStringLiteral("%1: %2, %3. %4").arg(row.kindText, row.title, lockedText, row.lockedHint)
                                     : QStringLiteral("%1: %2, %3").arg(row.kindText, row.title, row.statusText);
            rows.push_back(std::move(row));
        }
    }
    m_contents->setRows(rows);
}

void CourseDetailViewModel::buildRules()
{
    // Before a module is loaded, the rule about quizzes stands in the first row.
    const bool sequential = m_course && m_course->sequentialUnlock;
    m_enrollRules->setRows(std::vector<RuleRow>{
        sequential ? RuleRow{QStringLiteral("stairs"), text(QStringLiteral("enrollment.ruleSequential"))}
                   : RuleRow{QStringLiteral("quiz"), text(QStringLiteral("enrollment.ruleQuizzes"))},
        {QStringLiteral("military_tech"), text(QStringLiteral("enrollment.ruleIntegrity"))},
    });
    m_unenrollRules->setRows(std::vector<RuleRow>{
        {QStringLiteral("save"), text(QStringLiteral("enrollment.unenrollRuleKept"))},
        {QStringLiteral("lock"), text(QStringLiteral("enrollment.unenrollRuleLocked"))},
    });
}

void CourseDetailViewModel::openItem(int index)
{
    if (!m_course)
        return;
    const std::vector<CourseItem> items = orderedCourseItems(*m_course);
    // A row list may be older than the module, so a position outside the sequence is ignored.
    // Header rows are not part of that sequence.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    const CourseItem& item = items[static_cast<std::size_t>(index)];
    // No learner travels as an empty id, which CourseItemPageModel::learner() turns back into no
    // value.
    const QString learnerId = fromStd(m_learnerId.value_or(std::string()));
    navigate(item.isLesson() ? PageRequest::lesson(m_courseId, index, learnerId)
                             : PageRequest::quiz(m_courseId, index, learnerId));
}

void CourseDetailViewModel::startOrContinue()
{
    if (!m_course)
        return;
    if (!m_placementReady) {
        openPlacement();
        return;
    }
    const std::vector<CourseItem> items = orderedCourseItems(*m_course);
    if (items.empty())
        return;
    // "Continue" leads to the first item the learner still has to do, never back into a finished
    // lesson.
    const SectionUnlock unlock = computeSectionUnlock(*m_course, m_passed, m_headStart);
    // Uses the same unlock inputs as buildContents(), so the choice rests on the locks the list
    // shows. openItem() checks the range of the result.
    const auto start = static_cast<int>(nextItemToStudy(items, m_completed, m_passed, unlock));
    openItem(start);
}

void CourseDetailViewModel::openPlacement()
{
    navigate(PageRequest::modulePlacement(m_courseId));
}

void CourseDetailViewModel::openResources()
{
    navigate(PageRequest::resources(m_courseId));
}

void CourseDetailViewModel::enroll()
{
    LearningRepository* repo = repository();
    // The busy check drops a second confirmation while the first is being handled. m_course is
    // needed as well, because its id is what gets written.
    if (!repo || !m_learnerId || !m_course || busy())
        return;
    setBusy(true);
    try {
        repo->enroll(*m_learnerId, m_course->id);
    } catch (const std::exception& e) {
        qWarning().noquote() << "enrolment not written:" << e.what();
        // Busy has to be released on this early way out too, or later attempts would be dropped.
        // There is no reload, as nothing was stored.
        setBusy(false);
        emit snackBar(text(QStringLiteral("error.title")));
        return;
    }
    services()->refreshPending();
    // Right after enrolling, a module that has a placement test and no advice yet asks for it.
    if (!m_placementReady)
        openPlacement();
    else
        emit announcement(text(QStringLiteral("a11y.enrolled")));
    // Reads the enrolment back, which unlocks the rows and switches the controls. load() catches
    // read errors itself, so the busy state is released afterwards even when the reload fails.
    load();
    setBusy(false);
}

void CourseDetailViewModel::unenroll()
{
    LearningRepository* repo = repository();
    // Goes by m_courseId, so unlike enroll() it does not need a loaded module.
    if (!repo || !m_learnerId || busy())
        return;
    setBusy(true);
    try {
        // Progress, attempts and certificates stay.
        repo->unenroll(*m_learnerId, m_courseId.toStdString());
    } catch (const std::exception& e) {
        qWarning().noquote() << "withdrawal not written:" << e.what();
        setBusy(false);
        emit snackBar(text(QStringLiteral("error.title")));
        return;
    }
    services()->refreshPending();
    emit announcement(text(QStringLiteral("a11y.unenrolled")));
    // Locks the contents again from the stored state; busy lasts until the page shows it.
    load();
    setBusy(false);
}

} // namespace quillora
