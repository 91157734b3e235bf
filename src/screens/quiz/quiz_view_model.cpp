/*
 * Runs one quiz page: it lists the questions, takes the choices, grades them and shows the result.
 * load() finds the quiz through m_position, reads history and unlock data, then rebuilds the rows
 * and signals. While m_result is empty the page is answering and toggle() edits m_selections;
 * submit() turns those into m_answers and m_result, and retry() clears them. Pass, unlock and
 * certificate values are computed on each read from m_result, m_passedQuizIds, m_headStart and
 * m_certificateApproved, so these must be set before resultChanged goes out. The certificate
 * download is a coroutine that may outlive the page.
 */
#include "screens/quiz/quiz_view_model.h"

#include "data/placement_store.h"
#include "data/progress_service.h"
#include "logic/certificate.h"
#include "logic/file_names.h"
#include "logic/iso_time.h"
#include "logic/section_unlock.h"
#include "screens/common/reference_names.h"
#include "screens/common/services_url_opener.h"
#include "screens/quiz/certificate_downloads.h"
#include "sync/certificate_file.h"
#include "screens/common/std_text.h"

#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace quillora {

namespace {

// A context shared by consecutive questions shows only above the first of them; two questions
// without context count as sharing one. The French text decides, as for section labels.
bool showsContext(const Quiz& quiz, std::size_t index)
{
    const auto frenchOf = [&](std::size_t i) -> std::optional<std::string> {
        const auto& context = quiz.questions[i].context;
        return context ? std::optional(context->fr) : std::nullopt;
    };
    // For contexts A, A, none, B this is true at 0, 2 and 3; the caller also checks that the
    // question has a context, so index 2 still shows nothing. The test for 0 comes first because
    // index - 1 would wrap round there.
    return index == 0 || frenchOf(index) != frenchOf(index - 1);
}

} // namespace

QuizViewModel::QuizViewModel(QObject* parent)
    : CourseItemPageModel(parent), m_startedAt(SystemClock::instance().now()),
      m_questionRows(RowListModel::of<QuizQuestionRow>(this)), m_reviewRows(RowListModel::of<QuizReviewRow>(this))
{
    connect(this, &ScreenModel::textsChanged, this, &QuizViewModel::refreshTexts);
    // confirmText and hasUnsentAnswers have selectionsChanged as their notify signal, but they
    // also depend on the language, the quiz and whether a result shows. Those signals are
    // therefore passed on, or bindings would keep old values.
    connect(this, &ScreenModel::textsChanged, this, &QuizViewModel::selectionsChanged);
    connect(this, &QuizViewModel::quizChanged, this, &QuizViewModel::selectionsChanged);
    connect(this, &QuizViewModel::showingResultChanged, this, &QuizViewModel::selectionsChanged);
    // A certificate asked for from an earlier visit of the page may still be on its way.
    connect(this, &QuizViewModel::quizChanged, this, &QuizViewModel::downloadingChanged);
    connect(&CertificateDownloads::instance(), &CertificateDownloads::changed, this,
            &QuizViewModel::downloadingChanged);
}

// Looked up on each call, so no pointer into the course is held across a reload. Null when the
// position has no item or the item has no quiz; callers test for that before they dereference it.
const Quiz* QuizViewModel::quiz() const
{
    const CourseItem* item = itemAt(m_position);
    return item ? item->quiz : nullptr;
}

QString QuizViewModel::quizId() const
{
    const Quiz* shown = quiz();
    return shown ? fromStd(shown->id) : QString();
}

QString QuizViewModel::title() const
{
    const Quiz* shown = quiz();
    return shown ? fromStd(shown->title.localize(lang().toStdString())) : QString();
}

void QuizViewModel::load()
{
    m_startedAt = clock().now();
    // Must come before the first quiz() below, which looks the item up by this position.
    m_position = readCourse();
    LearningRepository* repo = repository();
    m_selections.clear();
    // Noted before the reset, so that showingResultChanged goes out at the end only if the page
    // really switched. The reset itself has to precede readHistory(), which fills in a result only
    // when none is set.
    const bool wasShowingResult = m_result.has_value();
    m_result.reset();
    m_answers.clear();
    const Quiz* shown = quiz();
    if (repo && shown) {
        // The reads run in order under one try, so one that throws also skips those after it.
        try {
            m_learner = repo->getCurrentLearner();
            m_administrationName.reset();
            if (m_learner) {
                if (const auto name = nameOf(repo->listAdministrations(), m_learner->administrationId))
                    m_administrationName = name->fr;
            }
            // Passed quizzes and history belong to a learner; without one neither is read and the
            // page opens for answering.
            if (const auto learnerId = learner()) {
                m_passedQuizIds = ProgressService(*repo, clock()).passedQuizzes(*course(), *learnerId);
                readHistory(repo->quizHistory(*learnerId, shown->id));
            }
            const auto advice = PlacementStore(*repo, clock()).adviceFor(course()->id);
            m_headStart = headStartFor(advice ? std::optional(advice->recommendation) : std::nullopt);
        } catch (const std::exception& error) {
            // The quiz can still be taken; what could not be read counts as nothing yet.
            qWarning() << "quiz history not read:" << error.what();
        }
        // Kept out of the try above and guarded by its own, so a failed history read does not stop
        // the approval from being read.
        loadCertificateApproval();
    }
    // Rows are rebuilt before any signal, so a slot that reacts to quizChanged or resultChanged
    // finds rows and properties in agreement.
    rebuildQuestions();
    rebuildReviews();
    emit quizChanged();
    emit resultChanged();
    if (m_result.has_value() != wasShowingResult)
        emit showingResultChanged();
}

void QuizViewModel::readHistory(const QuizHistory& history)
{
    m_attemptCount = history.count;
    m_bestPercentage = static_cast<int>(history.bestPercentage);
    // The latest attempt supplies the answers, and m_result is worked out from them, so the
    // reviews built afterwards match the quiz as it is now. The count and the best percentage come
    // from the history as stored.
    if (history.latest && !m_result) {
        m_answers = history.latest->answers;
        // Graded again: the quiz may have changed since.
        m_result = gradeQuiz(*quiz(), m_answers);
    }
}

// Called on load and again after a submitted attempt is stored, so an approval that came in
// meanwhile counts. If the read throws, m_certificateApproved keeps its value, which is false on a
// new page.
void QuizViewModel::loadCertificateApproval()
{
    LearningRepository* repo = repository();
    if (!repo || !course())
        return;
    try {
        m_certificateApproved = repo->approvedCertificateCourseIds().contains(course()->id);
    } catch (const std::exception& error) {
        qWarning() << "certificate approvals not read:" << error.what();
    }
}

// The rows hold localized copies of the texts, so a change of language has to rebuild them. The
// two signals make the texts that are computed on read be fetched again; selections and result
// stay as they are.
void QuizViewModel::refreshTexts()
{
    rebuildQuestions();
    rebuildReviews();
    emit quizChanged();
    emit resultChanged();
}

void QuizViewModel::rebuildQuestions()
{
    // The rows already shown still point at these models until setRows() below replaces them.
    // Deleting them at once would leave dangling pointers in between, so deletion waits for the
    // event loop.
    for (RowListModel* rows : m_optionRows)
        rows->deleteLater();
    m_optionRows.clear();
    std::vector<QuizQuestionRow> rows;
    if (const Quiz* shown = quiz()) {
        const std::string code = lang().toStdString();
        const std::size_t count = shown->questions.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Question& question = shown->questions[i];
            // m_optionRows runs parallel to the questions. The model has to be added before
            // showOptions(i), which writes to m_optionRows[i].
            m_optionRows.push_back(RowListModel::of<QuizOptionRow>(this));
            showOptions(i);
            QuizQuestionRow row;
            row.questionId = fromStd(question.id);
            // Numbers count from 1 for the reader: i = 1 in a quiz of five gives "2 / 5".
            row.badge = QStringLiteral("%1 %2 / %3").arg(text(QStringLiteral("quiz.question"))).arg(i + 1).arg(count);
            row.hint = text(question.isMultiple() ? QStringLiteral("quiz.selectMultiHint")
                                                  : QStringLiteral("quiz.selectHint"));
            row.multiple = question.isMultiple();
            if (question.context && showsContext(*shown, i))
                row.context = fromStd(question.context->localize(code));
            row.prompt = fromStd(question.prompt.localize(code));
            row.options = m_optionRows.back();
            rows.push_back(std::move(row));
        }
    }
    m_questionRows->setRows(rows);
}

// Needs a quiz and an index valid for both its questions and m_optionRows. rebuildQuestions() adds
// the model first, and toggle() checks the range before calling.
void QuizViewModel::showOptions(std::size_t questionIndex)
{
    const Question& question = quiz()->questions[questionIndex];
    const auto found = m_selections.find(question.id);
    // A question not yet touched has no entry in m_selections; the reference below then binds to
    // this empty vector, which must live until the loop is done.
    const std::vector<std::string> none;
    const std::vector<std::string>& selected = found == m_selections.end() ? none : found->second;
    const std::string code = lang().toStdString();
    std::vector<QuizOptionRow> options;
    bool stopTaken = false;
    for (const QuestionOption& option : question.options) {
        QuizOptionRow row;
        row.optionId = fromStd(option.id);
        row.label = fromStd(option.label.localize(code));
        row.chosen = std::find(selected.begin(), selected.end(), option.id) != selected.end();
        // With options a, b, c and both b and c chosen, b takes the stop and c does not. With
        // nothing chosen, the fallback after the loop gives it to a.
        row.tabStop = row.chosen && !stopTaken;
        stopTaken = stopTaken || row.tabStop;
        options.push_back(std::move(row));
    }
    if (!stopTaken && !options.empty())
        options.front().tabStop = true;
    m_optionRows[questionIndex]->setRows(options);
}

QStringList QuizViewModel::selection(const QString& questionId) const
{
    QStringList ids;
    const auto found = m_selections.find(questionId.toStdString());
    if (found != m_selections.end())
        for (const std::string& id : found->second)
            ids.append(fromStd(id));
    return ids;
}

void QuizViewModel::toggle(int questionIndex, int optionIndex)
{
    const Quiz* shown = quiz();
    // Choices are frozen while a result shows; retry() has to clear it first.
    if (!shown || m_result || questionIndex < 0 || questionIndex >= static_cast<int>(shown->questions.size()))
        return;
    const Question& question = shown->questions[static_cast<std::size_t>(questionIndex)];
    if (optionIndex < 0 || optionIndex >= static_cast<int>(question.options.size()))
        return;
    const std::string& optionId = question.options[static_cast<std::size_t>(optionIndex)].id;
    // Creates the entry on the first choice. The ids stand in the order they were ticked, not in
    // the order of the options.
    std::vector<std::string>& selected = m_selections[question.id];
    const auto found = std::find(selected.begin(), selected.end(), optionId);
    if (question.isMultiple()) {
        if (found != selected.end())
            selected.erase(found);
        else
            selected.push_back(optionId);
    } else {
        // A single answer can be changed, never taken back.
        selected.assign(1, optionId);
    }
    // Refills just this question's option model; the question rows keep pointing at it and need no
    // rebuild.
    showOptions(static_cast<std::size_t>(questionIndex));
    emit selectionsChanged();
}

int QuizViewModel::unansweredCount() const
{
    const Quiz* shown = quiz();
    if (!shown)
        return 0;
    return static_cast<int>(std::count_if(shown->questions.begin(), shown->questions.end(), [this](const Question& q) {
        const auto found = m_selections.find(q.id);
        // Both cases mean no answer: a question never touched has no entry, while one ticked and
        // unticked again keeps an empty one.
        return found == m_selections.end() || found->second.empty();
    }));
}

bool QuizViewModel::hasUnsentAnswers() const
{
    const Quiz* shown = quiz();
    // With five questions, one answered gives 4 < 5, so there is something to lose; none answered
    // gives 5 < 5, so there is not.
    return shown && !m_result && unansweredCount() < static_cast<int>(shown->questions.size());
}

QString QuizViewModel::confirmText() const
{
    const QString hint = text(QStringLiteral("quiz.confirm.hint"));
    const int unanswered = unansweredCount();
    // The count is also 0 when there is no quiz, so this return guards the dereference of quiz()
    // below.
    if (unanswered == 0)
        return hint;
    const int total = static_cast<int>(quiz()->questions.size());
    const QString count = unanswered == 1 ? text(QStringLiteral("quiz.confirm.unansweredOne"))
                                          : text(QStringLiteral("quiz.confirm.unanswered"))
                                                .replace(QStringLiteral("{n}"), QString::number(unanswered))
                                                .replace(QStringLiteral("{total}"), QString::number(total));
    return count + QLatin1Char(' ') + hint;
}

// Repeats the range checks of toggle() because toggle() reports nothing back, and the index
// returned here must be one that was acted on. On a question with four options, 3 toggles index 2
// and returns 2, while 5 returns -1. For a multiple-answer question the index comes back even if
// the option was unticked.
int QuizViewModel::chooseNumber(int questionIndex, int number)
{
    const Quiz* shown = quiz();
    if (!shown || m_result || number < 1 || number > 9 || questionIndex < 0 ||
        questionIndex >= static_cast<int>(shown->questions.size()))
        return -1;
    if (number > static_cast<int>(shown->questions[static_cast<std::size_t>(questionIndex)].options.size()))
        return -1;
    toggle(questionIndex, number - 1);
    return number - 1;
}

void QuizViewModel::submit()
{
    const Quiz* shown = quiz();
    if (!shown || m_result || busy())
        return;
    // One record per question, in quiz order, with an empty list for an untouched one.
    std::vector<AnswerRecord> answers;
    for (const Question& question : shown->questions) {
        const auto found = m_selections.find(question.id);
        answers.push_back({question.id, found == m_selections.end() ? std::vector<std::string>{} : found->second});
    }
    // Held in a local until the attempt is stored. m_answers and m_result change only at the end,
    // so a failed save leaves the page in answering mode.
    const GradeResult result = gradeQuiz(*shown, answers);
    LearningRepository* repo = repository();
    const std::optional<std::string> learnerId = learner();
    if (!learnerId || !repo) {
        // Taken without a learner: graded, never stored.
        m_attemptCount = 1;
        m_bestPercentage = static_cast<int>(result.percentage);
    } else {
        // Read once, so that finishedAt and the duration describe the same moment. The duration is
        // cut to whole seconds.
        const TimePoint now = clock().now();
        Attempt attempt;
        attempt.id = services()->newId();
        attempt.learnerId = *learnerId;
        attempt.quizId = shown->id;
        attempt.answers = answers;
        attempt.score = result.score;
        attempt.maxScore = result.maxScore;
        attempt.percentage = result.percentage;
        attempt.startedAt = formatUtcIso(m_startedAt);
        attempt.finishedAt = formatUtcIso(now);
        // A clock set back during the attempt gives no negative duration.
        attempt.durationSec =
            std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(now - m_startedAt).count());
        try {
            repo->saveAttempt(attempt);
        } catch (const std::exception& error) {
            // Nothing was stored: the learner keeps the answers and can submit again.
            qWarning() << "quiz attempt not saved:" << error.what();
            setErrorText(text(QStringLiteral("error.title")));
            return;
        }
        // Has its own try, after the save: a failure here must not take the error return above,
        // which would invite the learner to submit an attempt that is already stored.
        try {
            ProgressService(*repo, clock(), [this] { return services()->newId(); })
                .refreshCourseProgress(*course(), *learnerId);
        } catch (const std::exception& error) {
            // The attempt is stored, so the result shows; the record is recomputed from the
            // attempts by the next one or the next lesson read.
            qWarning() << "course progress not refreshed:" << error.what();
        }
        services()->refreshPending();
        // Count and best are read back with the new attempt included. m_passedQuizIds is not read
        // again: openedText() compares against the set from before this pass, and
        // effectivePassedQuizIds() adds the quiz by itself.
        try {
            const QuizHistory history = repo->quizHistory(*learnerId, shown->id);
            m_attemptCount = history.count;
            m_bestPercentage = static_cast<int>(history.bestPercentage);
        } catch (const std::exception& error) {
            qWarning() << "quiz attempts not read:" << error.what();
        }
        loadCertificateApproval();
    }
    // Removes the message left by an earlier failed save.
    setErrorText({});
    // Must be set before showResult(), whose rebuildReviews() looks up the learner's choices in
    // m_answers.
    m_answers = std::move(answers);
    showResult(result);
}

void QuizViewModel::showResult(std::optional<GradeResult> result)
{
    // Compared before m_result is overwritten. One result replacing another emits resultChanged
    // alone.
    const bool switched = result.has_value() != m_result.has_value();
    m_result = std::move(result);
    rebuildReviews();
    emit resultChanged();
    if (switched)
        emit showingResultChanged();
}

void QuizViewModel::retry()
{
    if (!m_result)
        return;
    // Cleared before rebuildQuestions(), which would otherwise show the old choices as still
    // ticked. The start time is reset so that the next duration covers the new attempt alone.
    m_selections.clear();
    m_answers.clear();
    m_startedAt = clock().now();
    rebuildQuestions();
    showResult(std::nullopt);
    emit selectionsChanged();
}

void QuizViewModel::setErrorText(const QString& text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

bool QuizViewModel::passed() const
{
    const Quiz* shown = quiz();
    // Reaching the threshold is enough: with a threshold of 70, 70 passes and 69 does not.
    return shown && m_result && m_result->percentage >= passThresholdOf(*shown);
}

QString QuizViewModel::bannerText() const
{
    if (!m_result)
        return {};
    return text(passed() ? QStringLiteral("result.passed") : QStringLiteral("result.failed"));
}

QString QuizViewModel::resultSummary() const
{
    if (!m_result)
        return {};
    // Filled from the same accessors the page shows, so the spoken sentence and the visible result
    // agree.
    QString summary = text(QStringLiteral("a11y.quizResult"))
                          .replace(QStringLiteral("{verdict}"), bannerText())
                          .replace(QStringLiteral("{score}"), scoreText())
                          .replace(QStringLiteral("{percent}"), percentText())
                          .replace(QStringLiteral("{passMark}"), passMarkText());
    const QString opened = openedText();
    if (!opened.isEmpty())
        summary += QLatin1Char(' ') + opened;
    return summary;
}

QString QuizViewModel::passMarkText() const
{
    const Quiz* shown = quiz();
    if (!shown || !m_result)
        return {};
    return text(QStringLiteral("result.passMark")).replace(QStringLiteral("{n}"), QString::number(passThresholdOf(*shown)));
}

QString QuizViewModel::openedText() const
{
    const Quiz* shown = quiz();
    // A quiz already passed when the page loaded opens nothing new, so nothing is announced.
    if (!shown || !m_result || !passed() || m_passedQuizIds.contains(shown->id))
        return {};
    // The first item this pass opens, in the module's order.
    const SectionUnlock before = computeSectionUnlock(*course(), m_passedQuizIds, m_headStart);
    const SectionUnlock after = computeSectionUnlock(*course(), effectivePassedQuizIds(), m_headStart);
    for (const CourseItem& item : orderedCourseItems(*course())) {
        // Skips what was open already and what stays shut. The first item left decides the text by
        // itself: if it is neither a final exam nor in a section, the result is empty and later
        // items are not tried.
        if (before.allows(item) || !after.allows(item))
            continue;
        // isLesson() is tested first, so item.quiz is not dereferenced for a lesson.
        if (!item.isLesson() && isFinalExam(*item.quiz))
            return text(QStringLiteral("result.openedFinal"));
        const std::optional<LocalizedText>& section = item.section();
        if (!section)
            return {};
        return text(QStringLiteral("result.opened"))
            .replace(QStringLiteral("{section}"), fromStd(section->localize(lang().toStdString())));
    }
    return {};
}

QString QuizViewModel::scoreText() const
{
    return m_result ? QStringLiteral("%1 / %2").arg(m_result->score).arg(m_result->maxScore) : QString();
}

QString QuizViewModel::percentText() const
{
    return m_result ? QStringLiteral("%1%").arg(m_result->percentage) : QString();
}

QString QuizViewModel::attemptText() const
{
    return text(QStringLiteral("result.attempt")) + QLatin1Char(' ') + QString::number(m_attemptCount);
}

QString QuizViewModel::bestText() const
{
    return QStringLiteral("%1 %2%").arg(text(QStringLiteral("result.best"))).arg(m_bestPercentage);
}

// Works on a copy, so the set read at load stays as it was. If that set holds q1 and the shown
// result passes q2, the copy holds q1 and q2. passed() is true only with a quiz, which makes the
// dereference valid.
IdSet QuizViewModel::effectivePassedQuizIds() const
{
    IdSet passedIds = m_passedQuizIds;
    if (passed())
        passedIds.insert(quiz()->id);
    return passedIds;
}

bool QuizViewModel::nextAllowed() const
{
    const CourseItem* next = itemAt(m_position + 1);
    // After the last item there is no next one; the answer is then false and goNext() closes the
    // page.
    if (!loaded() || !next)
        return false;
    return computeSectionUnlock(*course(), effectivePassedQuizIds(), m_headStart).allows(*next);
}

bool QuizViewModel::nextLocked() const
{
    // nextAllowed() is false both for a shut item and for none at all; the middle test tells them
    // apart, so the last item does not count as locked.
    return loaded() && itemAt(m_position + 1) != nullptr && !nextAllowed();
}

bool QuizViewModel::courseCompleted() const
{
    const Quiz* shown = quiz();
    // This result's percentage is passed separately, because m_passedQuizIds may predate it.
    return shown && m_result && isCourseCompleted(*course(), *shown, m_result->percentage, m_passedQuizIds);
}

bool QuizViewModel::certificateOffered() const
{
    return courseCompleted() && m_certificateApproved;
}

QString QuizViewModel::certificateLine() const
{
    if (!courseCompleted())
        return {};
    return text(m_certificateApproved ? QStringLiteral("certificate.hint") : QStringLiteral("certificate.awaitingApproval"));
}

QString QuizViewModel::optionLabel(const Question& question, const std::string& optionId) const
{
    for (const QuestionOption& option : question.options)
        if (option.id == optionId)
            return fromStd(option.label.localize(lang().toStdString()));
    // A stored attempt can name an option the quiz no longer has; its id then stands in for the
    // label.
    return fromStd(optionId);
}

void QuizViewModel::rebuildReviews()
{
    std::vector<QuizReviewRow> rows;
    const Quiz* shown = quiz();
    if (shown && m_result) {
        const std::string code = lang().toStdString();
        const auto labels = [&](const Question& question, const std::vector<std::string>& ids) {
            QStringList names;
            for (const std::string& id : ids)
                names.append(optionLabel(question, id));
            return names.join(QStringLiteral(", "));
        };
        for (std::size_t i = 0; i < shown->questions.size(); ++i) {
            const Question& question = shown->questions[i];
            // Answers are matched by question id, not by position, since a stored attempt may come
            // from a quiz with other questions or another order.
            const auto answer = std::find_if(m_answers.begin(), m_answers.end(),
                                             [&](const AnswerRecord& a) { return a.questionId == question.id; });
            const std::vector<std::string> selected =
                answer == m_answers.end() ? std::vector<std::string>{} : answer->selectedOptionIds;
            QuizReviewRow row;
            row.heading = QStringLiteral("%1. %2").arg(i + 1).arg(fromStd(question.prompt.localize(code)));
            // Results are matched by position, unlike the answers. The bounds check makes a
            // question without a result count as wrong.
            row.correct = i < m_result->results.size() && m_result->results[i].correct;
            row.verdict = text(row.correct ? QStringLiteral("result.right") : QStringLiteral("result.wrong"));
            row.answer = selected.empty() ? text(QStringLiteral("result.noAnswer")) : labels(question, selected);
            if (!row.correct) {
                if (shown->revealAnswers)
                    row.correctAnswer = labels(question, question.correctOptionIds);
                else
                    row.answerHidden = true;
            }
            // The explanation names the right answer, so it goes wherever that answer is known:
            // a right answer, or a wrong one in a quiz that reveals its answers.
            if (question.explanation && !row.answerHidden)
                row.explanation = fromStd(question.explanation->localize(code));
            rows.push_back(std::move(row));
        }
    }
    // Also reached without a quiz or result, when the empty list clears the old breakdown.
    m_reviewRows->setRows(rows);
}

void QuizViewModel::goNext()
{
    if (nextAllowed())
        moveTo(m_position + 1);
    else
        navigate(PageRequest::back());
}

void QuizViewModel::moveTo(int position)
{
    replaceWithItem(position);
}

bool QuizViewModel::downloading() const
{
    const Quiz* shown = quiz();
    return shown && CertificateDownloads::instance().running(repository(), shown->id);
}

void QuizViewModel::downloadCertificate()
{
    // certificateOffered() implies a quiz, a course and a result, all of which fetchCertificate()
    // dereferences without testing.
    if (downloading() || !certificateOffered() || !services())
        return;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    fetchCertificate();
}

QCoro::Task<> QuizViewModel::fetchCertificate()
{
    // Checked before begin(), so that leaving here needs no end().
    if (!services()->online()) {
        emit snackBar(text(QStringLiteral("certificate.offline")));
        co_return;
    }
    // The download belongs to the profile: it goes on, and is shown, whatever becomes of the page.
    const LearningRepository* profile = repository();
    // A copy, because the quiz cannot be asked for its id once the page is gone.
    const std::string quizId = quiz()->id;
    // From here on the download is registered, and end() has to follow on success and failure
    // alike.
    if (!CertificateDownloads::instance().begin(profile, quizId))
        co_return;
    // The page may be destroyed while the coroutine is suspended. After the co_await it works on
    // locals, and touches members only once this pointer has been tested; the shared services stay
    // alive through the local copy.
    const QPointer<QuizViewModel> self(this);
    const std::shared_ptr<ScreenServices> services = sharedServices();
    const std::string fileName = certificateFileName(quizId);
    bool saved = false;
    try {
        // Checked before asking the server: a quiz id from the content never names a file
        // outside the temporary folder.
        if (!isPlainFileName(fileName))
            throw std::invalid_argument("quiz id is not a plain file name");
        // Everything the request needs from the page is read here, before the suspension. Without
        // a learner the name is empty and the learner pointer null.
        CertificateRequest request =
            buildCertificateRequest(m_learner ? m_learner->fullName : std::string(), *course(),
                                    lang().toStdString(), *m_result, clock().now(),
                                    m_learner ? &*m_learner : nullptr, m_administrationName);
        const QByteArray pdf = co_await services->downloadCertificate(std::move(request));
        ServicesUrlOpener opener(*services);
        savePdf(pdf, fileName, opener);
        // Reached only if neither the download nor savePdf() threw, so it decides between the two
        // messages below.
        saved = true;
    } catch (const std::exception& error) {
        qWarning() << "certificate not downloaded:" << error.what();
    }
    // Placed after the catch so that it runs in both cases, page or no page. Without it
    // downloading() would stay true for this certificate and begin() would refuse another try.
    CertificateDownloads::instance().end(profile, quizId);
    if (self)
        emit snackBar(text(saved ? QStringLiteral("certificate.success") : QStringLiteral("certificate.error")));
}

} // namespace quillora
