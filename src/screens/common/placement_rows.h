#pragma once

#include "screens/common/row_list_model.h"

#include <QObject>
#include <QString>

namespace quillora {

// The rows of the placement test as its page lists them.

struct PlacementChoiceRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "choiceId")
    Q_PROPERTY(QString choiceId MEMBER choiceId)
    Q_PROPERTY(QString choiceLabel MEMBER choiceLabel)
    Q_PROPERTY(bool chosen MEMBER chosen)

public:
    QString choiceId;
    QString choiceLabel;
    bool chosen = false;
};

struct PlacementQuestionRow {
    Q_GADGET
    Q_CLASSINFO("RowKey", "questionId")
    Q_PROPERTY(QString questionId MEMBER questionId)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(quillora::RowListModel* choices MEMBER choices)

public:
    QString questionId;
    QString prompt;
    RowListModel* choices = nullptr; // owned by the view model
};

struct PlacementSectionRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(quillora::RowListModel* questions MEMBER questions)

public:
    QString title;
    RowListModel* questions = nullptr; // owned by the view model
};

// One module's starting point once the test is over.
struct PlacementResultRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString title;
    QString text;
};

} // namespace quillora
