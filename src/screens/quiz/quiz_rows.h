#pragma once

#include "screens/common/row_list_model.h"

#include <QObject>
#include <QString>

namespace quillora {

// The rows of the quiz page as it lists them.

// One answer of a question while the learner answers.
struct QuizOptionRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "optionId")
    Q_PROPERTY(QString optionId MEMBER optionId)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool chosen MEMBER chosen)
    // The one option of its question that Tab stops on (the first selected one, else the first):
    // the arrows move between the others.
    Q_PROPERTY(bool tabStop MEMBER tabStop)

public:
    QString optionId;
    QString label;
    bool chosen = false;
    bool tabStop = false;
};

struct QuizQuestionRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "questionId")
    Q_PROPERTY(QString questionId MEMBER questionId)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString hint MEMBER hint)
    Q_PROPERTY(bool multiple MEMBER multiple)
    // Empty when the context is not shown above this question (none, or the same as the previous one's).
    Q_PROPERTY(QString context MEMBER context)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(quillora::RowListModel* options MEMBER options)

public:
    QString questionId;
    QString badge;
    QString hint;
    bool multiple = false;
    QString context;
    QString prompt;
    RowListModel* options = nullptr; // owned by the view model
};

// One question of the breakdown under a result.
struct QuizReviewRow {
    Q_GADGET
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(bool correct MEMBER correct)
    // What the right-or-wrong mark says to a screen reader.
    Q_PROPERTY(QString verdict MEMBER verdict)
    Q_PROPERTY(QString answer MEMBER answer)
    // The correct options, only for a wrong answer in a quiz that reveals them.
    Q_PROPERTY(QString correctAnswer MEMBER correctAnswer)
    // A wrong answer in a quiz that keeps its answers for the final exam.
    Q_PROPERTY(bool answerHidden MEMBER answerHidden)
    // Why the right answer is right; empty when the question has none or its answer stays hidden.
    Q_PROPERTY(QString explanation MEMBER explanation)

public:
    QString heading;
    bool correct = false;
    QString verdict;
    QString answer;
    QString correctAnswer;
    bool answerHidden = false;
    QString explanation;
};

} // namespace quillora
