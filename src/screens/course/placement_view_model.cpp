/*
 * Runs a placement test from its questions to the advice drawn from the answers. load() fetches
 * the section, shuffles the options and enters the Quiz stage; choose() records one option per
 * question, and finish() submits once each question has an answer, keeps the advice and enters the
 * Advice stage. m_section->questions, m_optionOrder and m_choiceRows are parallel, so one index
 * addresses a question, its option order and its choice model. Answers are stored as ids rather
 * than texts, which lets a language change rewrite the texts without losing them. start() and
 * quit() both leave through close().
 */
#include "screens/course/placement_view_model.h"

#include "data/placement_store.h"
#include "logic/percent.h"
#include "logic/placement.h"
#include "screens/common/spoken_sentences.h"
#include "screens/common/trimmed_text.h"
#include "screens/common/std_text.h"

#include <QtDebug>

#include <algorithm>
#include <exception>

namespace quillora {

PlacementViewModel::PlacementViewModel(QObject* parent)
    : ScreenModel(parent), m_random(std::random_device{}()), m_questionRows(RowListModel::of<PlacementQuestionRow>(this))
{
    connect(this, &ScreenModel::textsChanged, this, &PlacementViewModel::countTextChanged);
    connect(this, &ScreenModel::textsChanged, this, &PlacementViewModel::resultChanged);
    // The test's texts carry both languages: read again in the new one.
    connect(this, &ScreenModel::textsChanged, this, &PlacementViewModel::sectionTitleChanged);
    connect(this, &ScreenModel::textsChanged, this, &PlacementViewModel::showQuestionTexts);
    connect(this, &PlacementViewModel::stageChanged, this, &PlacementViewModel::sectionTitleChanged);
    // canFinish() depends on the busy flag, the answers and the stage, so each of their signals
    // has to announce it again.
    connect(this, &ScreenModel::busyChanged, this, &PlacementViewModel::canFinishChanged);
    connect(this, &PlacementViewModel::answersChanged, this, &PlacementViewModel::canFinishChanged);
    connect(this, &PlacementViewModel::stageChanged, this, &PlacementViewModel::canFinishChanged);
}

void PlacementViewModel::setCourseId(const QString& courseId)
{
    if (courseId == m_courseId)
        return;
    m_courseId = courseId;
    emit courseIdChanged();
}

void PlacementViewModel::setStage(Stage stage)
{
    if (stage == m_stage)
        return;
    m_stage = stage;
    emit stageChanged();
}

void PlacementViewModel::setErrorText(const QString& text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void PlacementViewModel::load()
{
    if (!services())
        return;
    if (const std::optional<Learner> learner = services()->currentLearner())
        m_learnerName = fromStd(learner->fullName);
    m_section = services()->placementSection(m_courseId.toStdString());
    if (!m_section || m_section->questions.empty()) {
        m_section.reset();
        setStage(Stage::Unavailable);
        return;
    }
    // The order is drawn once per load and kept; showChoices() runs again after each new answer
    // and language change and would otherwise move the options under the learner.
    m_optionOrder.clear();
    for (const PlacementQuestionData& question : m_section->questions) {
        std::vector<PlacementOption> options = question.options;
        std::shuffle(options.begin(), options.end(), m_random);
        m_optionOrder.push_back(std::move(options));
    }
    // Deletion waits for the event loop because the rows still on show refer to these models until
    // setRows() below replaces them.
    for (RowListModel* rows : m_choiceRows)
        rows->deleteLater();
    m_choiceRows.clear();
    std::vector<PlacementQuestionRow> questions;
    for (std::size_t i = 0; i < m_section->questions.size(); ++i) {
        const PlacementQuestionData& question = m_section->questions[i];
        m_choiceRows.push_back(RowListModel::of<PlacementChoiceRow>(this));
        showChoices(i);
        questions.push_back({fromStd(question.id), numberedPrompt(i), m_choiceRows.back()});
    }
    m_questionRows->setRows(questions);
    m_answers.clear();
    setStage(Stage::Quiz);
    emit countTextChanged();
    emit answersChanged();
}

// Needs m_section, m_optionOrder and m_choiceRows to be filled up to questionIndex, which is why
// load() appends the choice model before calling it. A question without an answer gets no chosen
// option.
void PlacementViewModel::showChoices(std::size_t questionIndex)
{
    const std::string& questionId = m_section->questions[questionIndex].id;
    const auto answer = m_answers.find(questionId);
    std::vector<PlacementChoiceRow> choices;
    for (const PlacementOption& option : m_optionOrder[questionIndex])
        choices.push_back({fromStd(option.id), fromStd(option.label.in(lang().toStdString())),
                           answer != m_answers.end() && answer->second == option.id});
    m_choiceRows[questionIndex]->setRows(choices);
}

QString PlacementViewModel::numberedPrompt(std::size_t questionIndex) const
{
    const PlacementQuestionData& question = m_section->questions[questionIndex];
    // The prompt is inserted last, so a percent sign followed by a digit in it is not taken for a
    // placeholder. Index 2 gives "3. " and the prompt.
    return QStringLiteral("%1. %2").arg(questionIndex + 1).arg(fromStd(question.prompt.in(lang().toStdString())));
}

void PlacementViewModel::showQuestionTexts()
{
    if (!m_section)
        return;
    // In place, so that the page keeps its scroll position and the focused answer its focus.
    const int count = std::min(m_questionRows->count(), static_cast<int>(m_section->questions.size()));
    for (int i = 0; i < count; ++i) {
        auto row = m_questionRows->row<PlacementQuestionRow>(i);
        row.prompt = numberedPrompt(static_cast<std::size_t>(i));
        m_questionRows->setRow(i, row);
        showChoices(static_cast<std::size_t>(i));
    }
}

QString PlacementViewModel::sectionTitle() const
{
    if (m_advice)
        return fromStd(m_advice->sectionTitle.in(lang().toStdString()));
    return m_section ? fromStd(m_section->title.in(lang().toStdString())) : QString();
}

QString PlacementViewModel::countText() const
{
    const int count = m_section ? static_cast<int>(m_section->questions.size()) : 0;
    return text(QStringLiteral("placement.questionsCount")).replace(QStringLiteral("{n}"), QString::number(count));
}

// Counts answered questions, whether right or wrong; choosing another option for the same question
// does not raise it.
int PlacementViewModel::percent() const
{
    if (!m_section)
        return 0;
    return static_cast<int>(percentOf(static_cast<std::int64_t>(m_answers.size()),
                                      static_cast<std::int64_t>(m_section->questions.size())));
}

bool PlacementViewModel::canFinish() const
{
    // m_answers holds at most one entry per question id, so equal sizes mean that no question is
    // open.
    return m_stage == Stage::Quiz && !busy() && m_section && m_answers.size() == m_section->questions.size();
}

void PlacementViewModel::choose(const QString& questionId, const QString& optionId)
{
    if (m_stage != Stage::Quiz || busy())
        return;
    const std::string question = questionId.toStdString();
    const std::string option = optionId.toStdString();
    // Only the options on show are taken, so that every answer names one of its question's.
    for (std::size_t i = 0; i < m_section->questions.size(); ++i) {
        if (m_section->questions[i].id != question)
            continue;
        const auto& options = m_optionOrder[i];
        if (std::none_of(options.begin(), options.end(), [&](const PlacementOption& o) { return o.id == option; }))
            return;
        // Reached only with a valid option, because operator[] adds an entry for a new question
        // and that entry counts in canFinish(). Choosing the same option again ends below without
        // a signal.
        std::string& answer = m_answers[question];
        if (answer == option)
            return;
        answer = option;
        showChoices(i);
        emit answersChanged();
        return;
    }
}

void PlacementViewModel::finish()
{
    if (!canFinish())
        return;
    const std::optional<Learner> learner = services() ? services()->currentLearner() : std::nullopt;
    LearningRepository* repo = repository();
    // With no learner or repository nothing can be stored, so the page closes with a false result
    // instead of showing an error.
    if (!learner || !repo) {
        close(false);
        return;
    }
    setBusy(true);
    try {
        // m_advice is set before the stage changes: setStage() announces the section title, which
        // is then read from the advice. If submit() throws, the stage stays Quiz.
        m_advice = PlacementStore(*repo, clock()).submit(m_answers, learner->id, *m_section);
    } catch (const std::exception& e) {
        // The answers stay on screen: the learner can try again.
        qWarning().noquote() << "placement answers not stored:" << e.what();
        setBusy(false);
        setErrorText(text(QStringLiteral("error.title")));
        return;
    }
    setBusy(false);
    setErrorText({});
    setStage(Stage::Advice);
    emit resultChanged();
}

QString PlacementViewModel::resultIntro() const
{
    // Trimming comes first because a leading space would make the first field empty. The name "One
    // Two" gives "One".
    const QString firstName = trimmedText(m_learnerName).section(QLatin1Char(' '), 0, 0);
    return text(QStringLiteral("placement.resultIntro")).replace(QStringLiteral("{name}"), firstName);
}

QString PlacementViewModel::resultText() const
{
    return m_advice ? text(fromStd(std::string(recommendationTextKey(m_advice->recommendation)))) : QString();
}

QString PlacementViewModel::resultSummary() const
{
    return spokenSentences({text(QStringLiteral("placement.resultTitle")), resultIntro(), resultText()});
}

void PlacementViewModel::start()
{
    close(true);
}

void PlacementViewModel::quit()
{
    close(false);
}

void PlacementViewModel::close(bool result)
{
    // The first way out counts: the page is already leaving.
    if (m_closed)
        return;
    // Both members are set before closed() is emitted: a handler can read the result, and a call
    // back into start() or quit() returns at once.
    m_closed = true;
    m_result = result;
    emit closed();
    navigate(PageRequest::back());
}

QStringList PlacementViewModel::questionIds() const
{
    QStringList ids;
    if (m_section)
        for (const PlacementQuestionData& question : m_section->questions)
            ids << fromStd(question.id);
    return ids;
}

// Returns the option ids in the shuffled order on show, not in the order of the section; empty for
// an unknown question.
QStringList PlacementViewModel::optionOrder(const QString& questionId) const
{
    QStringList ids;
    if (!m_section)
        return ids;
    for (std::size_t i = 0; i < m_section->questions.size(); ++i)
        if (fromStd(m_section->questions[i].id) == questionId)
            for (const PlacementOption& option : m_optionOrder[i])
                ids << fromStd(option.id);
    return ids;
}

} // namespace quillora
