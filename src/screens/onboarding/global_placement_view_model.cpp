/*
 * Takes a learner through a placement test, from loading its sections to showing the
 * recommendations. load() fetches the sections and builds nested row models (sections, their
 * questions, their choices), choose() records an answer and marks it in that question's choices,
 * and finish() submits the answers once there are as many as questions, then switches to the
 * results. m_sections, m_answers and m_results are the source of the rows, which are filled again
 * from them when the texts change. Until load() has set the step to Questions, choose() and
 * finish() do nothing.
 */
#include "screens/onboarding/global_placement_view_model.h"

#include "data/placement_store.h"
#include "logging/log_categories.h"
#include "logic/placement.h"
#include "screens/common/spoken_sentences.h"
#include "screens/onboarding/learner_form_model.h"
#include "screens/common/std_text.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quillora {

// Both row models are created once and only refilled later, because QML reads them through
// CONSTANT properties and would not notice a replaced pointer.
GlobalPlacementViewModel::GlobalPlacementViewModel(QObject* parent)
    : ScreenModel(parent), m_sectionRows(RowListModel::of<PlacementSectionRow>(this)),
      m_resultRows(RowListModel::of<PlacementResultRow>(this))
{
    connect(this, &ScreenModel::textsChanged, this, &GlobalPlacementViewModel::resultsChanged);
    // The recommendations are texts of the table and the questions carry both languages: read
    // again in the new language.
    connect(this, &ScreenModel::textsChanged, this, &GlobalPlacementViewModel::buildResultRows);
    connect(this, &ScreenModel::textsChanged, this, &GlobalPlacementViewModel::showQuestionTexts);
    // canFinish() depends on the busy state and on the number of answers, so both changes are
    // passed on to its notify signal.
    connect(this, &ScreenModel::busyChanged, this, &GlobalPlacementViewModel::canFinishChanged);
    connect(this, &GlobalPlacementViewModel::answersChanged, this,
            &GlobalPlacementViewModel::canFinishChanged);
}

void GlobalPlacementViewModel::setStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged();
}

// Without services the section list is empty, and the branch for a test with nothing to ask runs.
void GlobalPlacementViewModel::load()
{
    m_sections = services() ? services()->placementSections() : std::vector<PlacementSectionData>{};
    if (services())
        if (const std::optional<Learner> learner = services()->currentLearner())
            m_learnerName = fromStd(learner->fullName);
    // The total starts from zero, so that a second load does not add to the first one's count.
    m_questionCount = 0;
    for (const PlacementSectionData& section : m_sections)
        m_questionCount += static_cast<int>(section.questions.size());
    buildQuestionRows();
    if (m_sections.empty()) {
        setStep(Step::Results);
        // With nothing to ask, the global placement counts as done.
        markPassed();
    } else {
        setStep(Step::Questions);
    }
    // Sent after the step is set, because canFinish() is read again on this signal and checks the
    // step.
    emit answersChanged();
}

// Builds the whole tree anew, from the innermost lists outwards. The choices are marked from
// m_answers, so an answer already given shows as chosen in the new lists.
void GlobalPlacementViewModel::buildQuestionRows()
{
    // deleteLater() waits for the event loop, so the old lists stay valid for the rows that still
    // point to them until setRows() below replaces those rows.
    for (auto& [id, rows] : m_choiceRows)
        rows->deleteLater();
    m_choiceRows.clear();
    const std::string code = lang().toStdString();
    std::vector<PlacementSectionRow> sections;
    for (const PlacementSectionData& section : m_sections) {
        std::vector<PlacementQuestionRow> questions;
        for (const PlacementQuestionData& question : section.questions) {
            RowListModel* choices = RowListModel::of<PlacementChoiceRow>(this);
            // The list must be registered before showChoice() runs, which finds it by question id
            // and would otherwise return and leave it empty.
            m_choiceRows[question.id] = choices;
            questions.push_back({fromStd(question.id), fromStd(question.prompt.in(code)), choices});
            showChoice(question.id);
        }
        RowListModel* questionRows = RowListModel::of<PlacementQuestionRow>(this);
        questionRows->setRows(questions);
        sections.push_back({fromStd(section.title.in(code)), questionRows});
    }
    // The old question lists are reachable only through the old section rows, so they are released
    // before setRows() drops those pointers.
    for (int i = 0; i < m_sectionRows->count(); ++i)
        m_sectionRows->row<PlacementSectionRow>(i).questions->deleteLater();
    m_sectionRows->setRows(sections);
}

void GlobalPlacementViewModel::showQuestionTexts()
{
    // In place, so that the page keeps its scroll position and the focused answer its focus.
    const std::string code = lang().toStdString();
    // The smaller of the two counts keeps both indexes in range if rows and sections ever differ;
    // before the first load both are zero and nothing happens.
    const int sectionCount = std::min(m_sectionRows->count(), static_cast<int>(m_sections.size()));
    for (int s = 0; s < sectionCount; ++s) {
        const PlacementSectionData& section = m_sections[static_cast<std::size_t>(s)];
        // This is a copy of the row: the new title reaches the page only through setRow(), and the
        // copied questions pointer keeps the same inner list in use.
        auto sectionRow = m_sectionRows->row<PlacementSectionRow>(s);
        sectionRow.title = fromStd(section.title.in(code));
        m_sectionRows->setRow(s, sectionRow);
        const int questionCount =
            std::min(sectionRow.questions->count(), static_cast<int>(section.questions.size()));
        for (int q = 0; q < questionCount; ++q) {
            const PlacementQuestionData& question = section.questions[static_cast<std::size_t>(q)];
            auto questionRow = sectionRow.questions->row<PlacementQuestionRow>(q);
            questionRow.prompt = fromStd(question.prompt.in(code));
            sectionRow.questions->setRow(q, questionRow);
            showChoice(question.id);
        }
    }
}

// Refills one question's choice list from m_sections, with labels in the current language and the
// chosen option marked. An id without a list is ignored.
void GlobalPlacementViewModel::showChoice(const std::string& questionId)
{
    const auto rows = m_choiceRows.find(questionId);
    if (rows == m_choiceRows.end())
        return;
    const auto answer = m_answers.find(questionId);
    std::vector<PlacementChoiceRow> choices;
    for (const PlacementSectionData& section : m_sections)
        for (const PlacementQuestionData& question : section.questions)
            if (question.id == questionId)
                for (const PlacementOption& option : question.options)
                    choices.push_back({fromStd(option.id), fromStd(option.label.in(lang().toStdString())),
                                       answer != m_answers.end() && answer->second == option.id});
    rows->second->setRows(choices);
}

QStringList GlobalPlacementViewModel::questionIds() const
{
    QStringList ids;
    for (const PlacementSectionData& section : m_sections)
        for (const PlacementQuestionData& question : section.questions)
            ids << fromStd(question.id);
    return ids;
}

// An unknown question id gives an empty list.
QStringList GlobalPlacementViewModel::choiceIds(const QString& questionId) const
{
    QStringList ids;
    for (const PlacementSectionData& section : m_sections)
        for (const PlacementQuestionData& question : section.questions)
            if (fromStd(question.id) == questionId)
                for (const PlacementOption& option : question.options)
                    ids << fromStd(option.id);
    return ids;
}

QVariantMap GlobalPlacementViewModel::answers() const
{
    return m_answerMap;
}

QString GlobalPlacementViewModel::countText() const
{
    // With 3 of 12 questions answered this reads "3 / 12".
    return QStringLiteral("%1 / %2").arg(answeredCount()).arg(m_questionCount);
}

int GlobalPlacementViewModel::percent() const
{
    // Avoids a division by zero before loading or when the sections hold no questions.
    if (m_questionCount == 0)
        return 0;
    // Rounded to the nearest whole number: 1 of 3 gives 33, 2 of 3 gives 67.
    return static_cast<int>(std::round(static_cast<double>(answeredCount()) / m_questionCount * 100.0));
}

bool GlobalPlacementViewModel::canFinish() const
{
    return m_step == Step::Questions && !busy() && answeredCount() == m_questionCount;
}

void GlobalPlacementViewModel::choose(const QString& questionId, const QString& optionId)
{
    // Answers are frozen while finish() is storing them and once the results show.
    if (m_step != Step::Questions || busy())
        return;
    // Only the questions on show are counted, so that the count can never pass the total.
    for (const PlacementSectionData& section : m_sections)
        for (const PlacementQuestionData& question : section.questions)
            if (fromStd(question.id) == questionId) {
                // A first answer creates the entry, which raises answeredCount(); a later change
                // of mind only replaces the value, so the count stays the same.
                std::string& answer = m_answers[question.id];
                if (answer == optionId.toStdString())
                    return;
                answer = optionId.toStdString();
                // m_answers goes to the store and m_answerMap to QML, so the two must change
                // together.
                m_answerMap.insert(questionId, optionId);
                showChoice(question.id);
                emit answersChanged();
                return;
            }
}

// Called for an empty test and after the answers are stored. A failure is only logged, so neither
// caller is stopped by it.
void GlobalPlacementViewModel::markPassed()
{
    LearningRepository* repo = repository();
    if (!repo)
        return;
    try {
        repo->setSetting(kPlacementGlobalDoneSetting, "true");
    } catch (const std::exception& e) {
        // The test then shows again at the next opening; the results stay on screen.
        qCWarning(lcStorage).noquote() << "placement not marked done:" << e.what();
    }
}

// Submits the answers and moves on to the results. The done mark is written only after
// submitGlobal() has returned, so a failed submission does not mark the test as done.
void GlobalPlacementViewModel::finish()
{
    if (!canFinish() || !services())
        return;
    const std::optional<Learner> learner = services()->currentLearner();
    LearningRepository* repo = repository();
    if (!learner || !repo)
        return;
    // Set after the early returns, which would otherwise leave the page busy; from here on both
    // the failing and the normal path must reset it.
    setBusy(true);
    try {
        m_results =
            PlacementStore(*repo, services()->clock()).submitGlobal(m_answers, learner->id, m_sections);
    } catch (const std::exception& e) {
        // Nothing is lost: the answers stay on screen and the learner can finish again.
        qCWarning(lcStorage).noquote() << "placement answers not stored:" << e.what();
        setBusy(false);
        emit snackBar(text(QStringLiteral("error.title")));
        return;
    }
    markPassed();
    setBusy(false);
    setStep(Step::Results);
    // The rows notify the page by themselves; resultsChanged is still needed for the introduction
    // and the summary.
    buildResultRows();
    emit resultsChanged();
}

QString GlobalPlacementViewModel::resultIntro() const
{
    // Trimming comes first because a leading space would make the first section empty: "  Anna
    // Maria" gives "Anna".
    const QString firstName = trimmedText(m_learnerName).section(QLatin1Char(' '), 0, 0);
    return text(QStringLiteral("globalPlacement.resultIntro")).replace(QStringLiteral("{name}"), firstName);
}

QString GlobalPlacementViewModel::resultSummary() const
{
    return spokenSentences({text(QStringLiteral("globalPlacement.resultTitle")), resultIntro()});
}

// Replaces all rows from m_results, in the store's order. Before a submission m_results is empty,
// so a language change then just sets an empty list.
void GlobalPlacementViewModel::buildResultRows()
{
    std::vector<PlacementResultRow> rows;
    for (const PlacementModuleAdvice& advice : m_results)
        rows.push_back({fromStd(advice.sectionTitle.in(lang().toStdString())),
                        text(fromStd(std::string(recommendationTextKey(advice.recommendation))))});
    m_resultRows->setRows(rows);
}

// Stores nothing itself: the answers are written by finish(), and the done mark by finish() or by
// load() for an empty test.
void GlobalPlacementViewModel::enter()
{
    if (services())
        services()->onPlacementDone();
}

} // namespace quillora
