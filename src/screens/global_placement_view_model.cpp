/*
 * Asks the questions of all the placement sections in one run, then shows one piece of advice for
 * each result. load() fetches the sections and picks the step: Questions, or Results at once when
 * there is nothing to ask. choose() gathers the answers, and finish() accepts them only when every
 * question has one, stores them through PlacementStore and moves on to Results. The count, the
 * percentage and canFinish() are worked out on each read from the answers, the step and the busy
 * flag, so the signals must follow changes to these.
 */
#include "screens/global_placement_view_model.h"

#include "data/placement_store.h"
#include "logic/placement.h"
#include "screens/learner_form_model.h"

#include <QtDebug>

#include <cmath>
#include <exception>

namespace quillora {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

GlobalPlacementViewModel::GlobalPlacementViewModel(QObject* parent) : ScreenModel(parent)
{
    // results() looks its texts up on each read, so a language change only has to announce them
    // again. The two connections below do the same for canFinish(), which depends on the busy flag
    // and the answers.
    connect(this, &ScreenModel::textsChanged, this, &GlobalPlacementViewModel::resultsChanged);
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

void GlobalPlacementViewModel::load()
{
    // Without services the list is empty, which takes the same path as a test without questions.
    m_sections = services() ? services()->placementSections() : std::vector<PlacementSectionData>{};
    if (services())
        if (const std::optional<Learner> learner = services()->currentLearner())
            m_learnerName = fromStd(learner->fullName);
    // Counted from zero so that a second load does not add to the first. Sections of 4, 5 and 3
    // questions give 12.
    m_questionCount = 0;
    for (const PlacementSectionData& section : m_sections)
        m_questionCount += static_cast<int>(section.questions.size());
    if (m_sections.empty()) {
        setStep(Step::Results);
        // With nothing to ask, the global placement counts as done.
        markPassed();
    } else {
        setStep(Step::Questions);
    }
    // Sent last, as its readers use the question count and the step set above; it also brings
    // canFinishChanged with it.
    emit answersChanged();
}

// Nested maps for the page: a title and questions for each section, an id, prompt and options for
// each question, an id and label for each option. The ids are those choose() expects back.
QVariantList GlobalPlacementViewModel::sections() const
{
    QVariantList list;
    for (const PlacementSectionData& section : m_sections) {
        QVariantList questions;
        for (const PlacementQuestionData& question : section.questions) {
            QVariantList options;
            for (const PlacementOption& option : question.options)
                options.append(QVariantMap{{QStringLiteral("id"), fromStd(option.id)},
                                           {QStringLiteral("label"), fromStd(option.label)}});
            questions.append(QVariantMap{{QStringLiteral("id"), fromStd(question.id)},
                                         {QStringLiteral("prompt"), fromStd(question.prompt)},
                                         {QStringLiteral("options"), options}});
        }
        list.append(QVariantMap{{QStringLiteral("title"), fromStd(section.title)},
                                {QStringLiteral("questions"), questions}});
    }
    return list;
}

QVariantMap GlobalPlacementViewModel::answers() const
{
    return m_answerMap;
}

QString GlobalPlacementViewModel::countText() const
{
    return QStringLiteral("%1 / %2").arg(answeredCount()).arg(m_questionCount);
}

int GlobalPlacementViewModel::percent() const
{
    // Avoids a division by zero when there are no questions.
    if (m_questionCount == 0)
        return 0;
    // Divided as doubles, since whole numbers would give 0 until the end: 5 of 12 is 41.67, shown
    // as 42.
    return static_cast<int>(std::round(static_cast<double>(answeredCount()) / m_questionCount * 100.0));
}

bool GlobalPlacementViewModel::canFinish() const
{
    // The step matters even with no questions: 0 answers of 0 would otherwise count as complete.
    return m_step == Step::Questions && !busy() && answeredCount() == m_questionCount;
}

void GlobalPlacementViewModel::choose(const QString& questionId, const QString& optionId)
{
    if (m_step != Step::Questions || busy())
        return;
    // Only the questions on show are counted, so that the count can never pass the total.
    for (const PlacementSectionData& section : m_sections)
        for (const PlacementQuestionData& question : section.questions)
            if (fromStd(question.id) == questionId) {
                // Creates an empty entry on a first answer; a later choice overwrites it, so
                // changing one's mind does not raise the count. The same answer is kept in
                // m_answerMap for the page, and the two must change together.
                std::string& answer = m_answers[question.id];
                if (answer == optionId.toStdString())
                    return;
                answer = optionId.toStdString();
                m_answerMap.insert(questionId, optionId);
                emit answersChanged();
                return;
            }
}

void GlobalPlacementViewModel::markPassed()
{
    LearningRepository* repo = repository();
    if (!repo)
        return;
    try {
        repo->setSetting(kPlacementGlobalDoneSetting, "true");
    } catch (const std::exception& e) {
        // The test then shows again at the next opening; the results stay on screen.
        qWarning().noquote() << "placement not marked done:" << e.what();
    }
}

void GlobalPlacementViewModel::finish()
{
    if (!canFinish() || !services())
        return;
    const std::optional<Learner> learner = services()->currentLearner();
    LearningRepository* repo = repository();
    if (!learner || !repo)
        return;
    // While busy, choose() and canFinish() refuse, so the answers cannot change nor be sent twice.
    // Both ways out of this method have to clear the flag.
    setBusy(true);
    try {
        m_results =
            PlacementStore(*repo, services()->clock()).submitGlobal(m_answers, learner->id, m_sections);
    } catch (const std::exception& e) {
        // Nothing is lost: the answers stay on screen and the learner can finish again.
        qWarning().noquote() << "placement answers not stored:" << e.what();
        setBusy(false);
        emit snackBar(text(QStringLiteral("error.title")));
        return;
    }
    // Reached only once the answers are stored, as the handler above returns. If the setting
    // itself fails, that is only logged and the results still show.
    markPassed();
    setBusy(false);
    setStep(Step::Results);
    emit resultsChanged();
}

QString GlobalPlacementViewModel::resultIntro() const
{
    // Only the part before the first space is used as the name. Trimming comes first because a
    // leading space would make that part empty.
    const QString firstName = trimmedText(m_learnerName).section(QLatin1Char(' '), 0, 0);
    return text(QStringLiteral("globalPlacement.resultIntro")).replace(QStringLiteral("{name}"), firstName);
}

QVariantList GlobalPlacementViewModel::results() const
{
    QVariantList list;
    for (const PlacementModuleAdvice& advice : m_results)
        list.append(
            QVariantMap{{QStringLiteral("title"), fromStd(advice.sectionTitle)},
                        {QStringLiteral("text"),
                         text(fromStd(std::string(recommendationTextKey(advice.recommendation))))}});
    return list;
}

// Stores nothing itself: both ways to the Results step have already called markPassed().
void GlobalPlacementViewModel::enter()
{
    if (services())
        services()->onPlacementDone();
}

} // namespace quillora
