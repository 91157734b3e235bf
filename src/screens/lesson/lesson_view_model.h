#pragma once

#include "data/learning_repository.h"
#include "logic/course_structure.h"
#include "logic/study_timer.h"
#include "screens/course/course_item_page_model.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <string>

namespace quillora {

// One lesson of a module: its text, the study time spent on it (written as a session when the
// learner leaves it), its completion once the learner has scrolled to its end, and the moves to
// the module's other items. Lessons follow one another on the same page; a quiz replaces it.
class LessonViewModel : public quillora::CourseItemPageModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loaded READ loaded NOTIFY lessonChanged)
    // Position of the lesson shown in the module's item sequence.
    Q_PROPERTY(int position READ position NOTIFY lessonChanged)
    Q_PROPERTY(QString lessonId READ lessonId NOTIFY lessonChanged)
    Q_PROPERTY(QString itemLabel READ itemLabel NOTIFY lessonChanged)
    Q_PROPERTY(QString title READ title NOTIFY lessonChanged)
    Q_PROPERTY(QString bodyHtml READ bodyHtml NOTIFY lessonChanged)
    // What the read-aloud button reads: the title, then the text of the body.
    Q_PROPERTY(QString speechText READ speechText NOTIFY lessonChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY lessonChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY lessonChanged)
    Q_PROPERTY(bool nextIsQuiz READ nextIsQuiz NOTIFY lessonChanged)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY lessonChanged)
    Q_PROPERTY(bool reachedEnd READ reachedEnd NOTIFY reachedEndChanged)
    // The hint stands where the next button will be until the learner reaches the end.
    Q_PROPERTY(bool showScrollHint READ showScrollHint NOTIFY reachedEndChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY reachedEndChanged)

public:
    // Within this distance of the end, the lesson counts as read.
    static constexpr double kEndSlack = 24;

    explicit LessonViewModel(QObject* parent = nullptr);
    ~LessonViewModel() override;


    bool loaded() const { return course() != nullptr && lesson() != nullptr; }
    int position() const { return m_position; }
    QString lessonId() const;
    QString itemLabel() const;
    QString title() const;
    QString bodyHtml() const { return m_bodyHtml; }
    QString speechText() const { return m_speechText; }
    bool hasPrevious() const { return loaded() && m_position > 0; }
    bool hasNext() const;
    bool nextIsQuiz() const;
    QString nextLabel() const;
    bool reachedEnd() const { return m_reachedEnd; }
    bool showScrollHint() const { return hasNext() && !m_reachedEnd; }
    QString statusLabel() const;

    // Reads the module and shows the item asked for (clamped to the sequence), then starts
    // measuring study time.
    Q_INVOKABLE void load() override;
    // The lesson's scrolling state, whenever its offset, its length or the view's height change:
    // `maxOffset` at or below 0 means the text fits. Pass only laid-out figures.
    Q_INVOKABLE void updateScroll(double offset, double maxOffset);
    Q_INVOKABLE void goPrevious() { moveTo(m_position - 1); }
    Q_INVOKABLE void goNext() { moveTo(m_position + 1); }
    // Another item of the sequence (also the contents panel's choice): the session of this lesson
    // is written first; a lesson shows here, a quiz replaces the page.
    Q_INVOKABLE void moveTo(int position);
    // An "app:" link of the lesson text.
    Q_INVOKABLE void runAction(const QString& name);
    // Writes the session of the lesson shown; the page calls it when it is removed, and the
    // model does it itself when the application quits or the profile closes.
    Q_INVOKABLE void leave();

signals:
    void lessonChanged();
    void reachedEndChanged();
    // The lesson text goes back to its top (another lesson shows).
    void scrollToTopRequested();

protected:
    void servicesBound() override;

protected:
    // What the learner is doing here stays as it is when a page above closes.
    bool reloadsOnReturn() const override { return false; }

private:
    const Lesson* lesson() const;
    void show(int position);
    void refreshTexts();
    void startTracking();
    void flushSession();
    void markReachedEnd();
    void followLifecycle();
    void setReachedEnd(bool reached);
    void readCompletedLessons();

    int m_position = 0;
    IdSet m_completedLessons;
    QString m_bodyHtml;
    QString m_speechText;
    bool m_reachedEnd = false;

    std::unique_ptr<StudyTimer> m_stopwatch;
    std::optional<std::string> m_trackedLessonId;
    std::optional<TimePoint> m_trackingStart;
    bool m_lifecycleFollowed = false;
};

} // namespace quillora
