#pragma once

#include "models/placement.h"
#include "screens/common/placement_rows.h"
#include "screens/common/screen_model.h"

#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <vector>

namespace quillora {

// The one-time placement test taken after registration: every module's questions on one page,
// graded on the device, then one recommendation per module.
class GlobalPlacementViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    // One map per section: "title", "questions" (maps: "id", "prompt", "options" (maps: "id", "label"))).
    Q_PROPERTY(quillora::RowListModel* sections READ sections CONSTANT)
    // Question id -> chosen option id.
    Q_PROPERTY(QVariantMap answers READ answers NOTIFY answersChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY answersChanged)
    Q_PROPERTY(int percent READ percent NOTIFY answersChanged)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY canFinishChanged)
    Q_PROPERTY(QString resultIntro READ resultIntro NOTIFY resultsChanged)
    // The results' heading and introduction, for screen readers when they show.
    Q_PROPERTY(QString resultSummary READ resultSummary NOTIFY resultsChanged)
    // One map per module: "title", "text".
    Q_PROPERTY(quillora::RowListModel* results READ results CONSTANT)

public:
    enum class Step { Loading, Questions, Results };
    Q_ENUM(Step)

    explicit GlobalPlacementViewModel(QObject* parent = nullptr);

    Step step() const { return m_step; }
    RowListModel* sections() const { return m_sectionRows; }
    // The questions on show, in order, and the choices of one of them (for tests and the tour).
    QStringList questionIds() const;
    QStringList choiceIds(const QString& questionId) const;
    QVariantMap answers() const;
    int answeredCount() const { return static_cast<int>(m_answers.size()); }
    int questionCount() const { return m_questionCount; }
    QString countText() const;
    int percent() const;
    bool canFinish() const;
    QString resultIntro() const;
    QString resultSummary() const;
    RowListModel* results() const { return m_resultRows; }

    // Reads the placement test (after the first frame).
    Q_INVOKABLE void load() override;
    Q_INVOKABLE void choose(const QString& questionId, const QString& optionId);
    // Grades and stores the answers, then shows the results.
    Q_INVOKABLE void finish();
    // Leaves the test for the home shell.
    Q_INVOKABLE void enter();

signals:
    void stepChanged();
    void answersChanged();
    void canFinishChanged();
    void resultsChanged();

protected:
    // What the learner is doing here stays as it is when a page above closes.
    bool reloadsOnReturn() const override { return false; }

private:
    void setStep(Step step);
    void markPassed();
    void buildQuestionRows();
    void showQuestionTexts();
    void showChoice(const std::string& questionId);
    void buildResultRows();

    Step m_step = Step::Loading;
    std::vector<PlacementSectionData> m_sections;
    int m_questionCount = 0;
    PlacementAnswers m_answers;
    // The same answers as QML reads them, once per option on show: kept rather than rebuilt per read.
    QVariantMap m_answerMap;
    std::vector<PlacementModuleAdvice> m_results;
    RowListModel* m_sectionRows;
    RowListModel* m_resultRows;
    // The choice list of each question on show, to mark the chosen one.
    std::map<std::string, RowListModel*> m_choiceRows;
    QString m_learnerName;
};

} // namespace quillora
