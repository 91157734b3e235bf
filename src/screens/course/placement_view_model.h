#pragma once

#include "models/placement.h"
#include "screens/common/placement_rows.h"
#include "screens/common/screen_model.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quillora {

// The placement test of one module: its questions with the options in an order drawn once per
// opening, graded on the device, then the advice on where to start. Works offline; the answers
// reach the server with the next synchronisation.
class PlacementViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
    Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY sectionTitleChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    Q_PROPERTY(quillora::RowListModel* questions READ questions CONSTANT)
    Q_PROPERTY(int percent READ percent NOTIFY answersChanged)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY canFinishChanged)
    // Set when the answers could not be stored; the questions stay on screen.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString resultIntro READ resultIntro NOTIFY resultChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultChanged)
    // The advice's heading, introduction and text, for screen readers when it shows.
    Q_PROPERTY(QString resultSummary READ resultSummary NOTIFY resultChanged)
    // What the page returns once closed: true only when left through "Start the module".
    Q_PROPERTY(bool result READ result NOTIFY closed)

public:
    enum class Stage { Loading, Unavailable, Quiz, Advice };
    Q_ENUM(Stage)

    explicit PlacementViewModel(QObject* parent = nullptr);

    QString courseId() const { return m_courseId; }
    void setCourseId(const QString& courseId);
    Stage stage() const { return m_stage; }
    QString sectionTitle() const;
    QString countText() const;
    RowListModel* questions() const { return m_questionRows; }
    int percent() const;
    bool canFinish() const;
    QString errorText() const { return m_errorText; }
    QString resultIntro() const;
    QString resultSummary() const;
    QString resultText() const;
    bool result() const { return m_result; }
    // The option ids of a question in the order shown (for tests).
    QStringList optionOrder(const QString& questionId) const;
    QStringList questionIds() const;
    std::optional<PlacementModuleAdvice> advice() const { return m_advice; }

    // Fixes the order the options are drawn in (tests); by default it differs on every opening.
    void setRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    Q_INVOKABLE void load() override;
    Q_INVOKABLE void choose(const QString& questionId, const QString& optionId);
    // Grades and stores the answers, then shows the advice.
    Q_INVOKABLE void finish();
    // "Start the module": leaves with the result true.
    Q_INVOKABLE void start();
    // The quit button and the back arrow: leaves with the result false.
    Q_INVOKABLE void quit();

signals:
    void sectionTitleChanged();
    void courseIdChanged();
    void stageChanged();
    void countTextChanged();
    void answersChanged();
    void canFinishChanged();
    void errorTextChanged();
    void resultChanged();
    // The page closes (it has asked to go back); `result` says how it was left.
    void closed();

protected:
    // What the learner is doing here stays as it is when a page above closes.
    bool reloadsOnReturn() const override { return false; }

private:
    void setStage(Stage stage);
    void setErrorText(const QString& text);
    void close(bool result);
    void showChoices(std::size_t questionIndex);
    // The question's prompt with its number, in the interface language.
    QString numberedPrompt(std::size_t questionIndex) const;
    void showQuestionTexts();

    QString m_courseId;
    Stage m_stage = Stage::Loading;
    std::optional<PlacementSectionData> m_section;
    // Each question's options in the order shown, drawn once per opening.
    std::vector<std::vector<PlacementOption>> m_optionOrder;
    PlacementAnswers m_answers;
    std::optional<PlacementModuleAdvice> m_advice;
    QString m_learnerName;
    QString m_errorText;
    bool m_result = false;
    bool m_closed = false;
    std::mt19937 m_random;
    RowListModel* m_questionRows;
    std::vector<RowListModel*> m_choiceRows;
};

} // namespace quillora
