#pragma once

#include "data/learning_repository.h"
#include "logic/clock.h"
#include "logic/course_structure.h"
#include "logic/grading.h"
#include "models/learner.h"
#include "screens/quiz/quiz_rows.h"
#include "screens/course/course_item_page_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {

// One quiz of a module: the learner answers every question on one page, confirms, and the answers
// are graded at once on the device and stored as an attempt. The page then shows the result and
// the breakdown per question, leads on to the next item when the module's locks allow it, and,
// once every final exam is passed and approved, fetches the certificate. A learner who has
// already taken the quiz sees the latest result on opening and answers again with "Try again".
class QuizViewModel : public quillora::CourseItemPageModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loaded READ loaded NOTIFY quizChanged)
    // Position of the quiz in the module's item sequence.
    Q_PROPERTY(int position READ position NOTIFY quizChanged)
    Q_PROPERTY(QString quizId READ quizId NOTIFY quizChanged)
    Q_PROPERTY(QString title READ title NOTIFY quizChanged)
    Q_PROPERTY(quillora::RowListModel* questions READ questions CONSTANT)
    // What the confirmation says before the answers are sent: how many questions have no answer
    // yet, when some have none.
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY selectionsChanged)
    // Answers chosen and not yet sent: leaving the page asks first.
    Q_PROPERTY(bool hasUnsentAnswers READ hasUnsentAnswers NOTIFY selectionsChanged)
    // Set when the answers could not be stored; the selections stay.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

    // The result view, shown while a result is set.
    Q_PROPERTY(bool showingResult READ showingResult NOTIFY showingResultChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY resultChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY resultChanged)
    // The result in one sentence, for screen readers when it shows.
    Q_PROPERTY(QString resultSummary READ resultSummary NOTIFY resultChanged)
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY resultChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY resultChanged)
    // The score needed to pass, beside the score reached.
    Q_PROPERTY(QString passMarkText READ passMarkText NOTIFY resultChanged)
    // After a pass that opened more of the module: what it opened; empty otherwise.
    Q_PROPERTY(QString openedText READ openedText NOTIFY resultChanged)
    Q_PROPERTY(int attemptCount READ attemptCount NOTIFY resultChanged)
    Q_PROPERTY(int bestPercentage READ bestPercentage NOTIFY resultChanged)
    Q_PROPERTY(QString attemptText READ attemptText NOTIFY resultChanged)
    Q_PROPERTY(QString bestText READ bestText NOTIFY resultChanged)
    Q_PROPERTY(quillora::RowListModel* reviews READ reviews CONSTANT)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY resultChanged)
    Q_PROPERTY(bool nextAllowed READ nextAllowed NOTIFY resultChanged)
    Q_PROPERTY(bool nextLocked READ nextLocked NOTIFY resultChanged)
    // Every final exam of the module is passed.
    Q_PROPERTY(bool courseCompleted READ courseCompleted NOTIFY resultChanged)
    Q_PROPERTY(bool certificateOffered READ certificateOffered NOTIFY resultChanged)
    // Under the buttons of a completed module: the certificate needs a connection, or awaits approval.
    Q_PROPERTY(QString certificateLine READ certificateLine NOTIFY resultChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY downloadingChanged)

public:
    explicit QuizViewModel(QObject* parent = nullptr);


    bool loaded() const { return quiz() != nullptr; }
    int position() const { return m_position; }
    QString quizId() const;
    QString title() const;
    RowListModel* questions() const { return m_questionRows; }
    QString errorText() const { return m_errorText; }
    QString confirmText() const;
    bool hasUnsentAnswers() const;
    int unansweredCount() const;

    bool showingResult() const { return m_result.has_value(); }
    bool passed() const;
    QString bannerText() const;
    QString resultSummary() const;
    QString scoreText() const;
    QString percentText() const;
    QString passMarkText() const;
    QString openedText() const;
    int attemptCount() const { return m_attemptCount; }
    int bestPercentage() const { return m_bestPercentage; }
    QString attemptText() const;
    QString bestText() const;
    RowListModel* reviews() const { return m_reviewRows; }
    bool hasPrevious() const { return loaded() && m_position > 0; }
    bool nextAllowed() const;
    bool nextLocked() const;
    bool courseCompleted() const;
    bool certificateOffered() const;
    QString certificateLine() const;
    bool downloading() const;

    // The selected option ids of a question (tests).
    QStringList selection(const QString& questionId) const;

    // Reads the module, the learner and the attempts; shows the latest attempt's result if any.
    Q_INVOKABLE void load() override;
    // Chooses an option of the question at `questionIndex`: a single-answer question changes its
    // choice (choosing the chosen one keeps it), a multiple-answer one ticks or unticks it.
    Q_INVOKABLE void toggle(int questionIndex, int optionIndex);
    // A digit key: the option of that number (from 1) in the question, when there is one.
    // Returns the index of the option chosen, or -1.
    Q_INVOKABLE int chooseNumber(int questionIndex, int number);
    // Grades the answers (untouched questions count as empty), stores the attempt and shows the result.
    Q_INVOKABLE void submit();
    // Back to answering, from empty selections.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void goPrevious() { moveTo(m_position - 1); }
    // "Next" when the next item is open, otherwise "Finish", which closes the page.
    Q_INVOKABLE void goNext();
    // Another item of the module replaces this page.
    Q_INVOKABLE void moveTo(int position);
    Q_INVOKABLE void downloadCertificate();

signals:
    void quizChanged();
    void selectionsChanged();
    void errorTextChanged();
    void resultChanged();
    // Between answering and the result view, either way.
    void showingResultChanged();
    void downloadingChanged();

protected:
    // What the learner is doing here stays as it is when a page above closes.
    bool reloadsOnReturn() const override { return false; }

private:
    const Quiz* quiz() const;
    void rebuildQuestions();
    void showOptions(std::size_t questionIndex);
    void rebuildReviews();
    void refreshTexts();
    void readHistory(const QuizHistory& history);
    void loadCertificateApproval();
    void setErrorText(const QString& text);
    // Sets or clears the result and says what changed.
    void showResult(std::optional<GradeResult> result);
    QString optionLabel(const Question& question, const std::string& optionId) const;
    IdSet effectivePassedQuizIds() const;
    QCoro::Task<> fetchCertificate();

    int m_position = 0;

    std::map<std::string, std::vector<std::string>> m_selections;
    TimePoint m_startedAt;
    std::optional<GradeResult> m_result;
    std::vector<AnswerRecord> m_answers;
    int m_attemptCount = 0;
    int m_bestPercentage = 0;
    std::optional<Learner> m_learner;
    std::optional<std::string> m_administrationName;
    IdSet m_passedQuizIds;
    int m_headStart = 0;
    bool m_certificateApproved = false;
    QString m_errorText;

    RowListModel* m_questionRows;
    std::vector<RowListModel*> m_optionRows;
    RowListModel* m_reviewRows;
};

} // namespace quillora
