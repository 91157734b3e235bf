/*
 * Shows one lesson of a course, times the stay on it and records when its end is reached. load()
 * reads the items and the completed lessons, then show() sets the position, refreshes the cached
 * texts and starts the timer. Scrolling leads to markReachedEnd(), which stores the completion;
 * moving on, leaving, quitting, closing the profile or destruction leads to flushSession(), which
 * stores the time. The position drives nearly every getter, while the tracked lesson id and start
 * time belong to the running session alone.
 */
#include "screens/lesson/lesson_view_model.h"

#include "app/app_lifecycle.h"
#include "app/page_table.h"
#include "data/progress_service.h"
#include "logic/html_text.h"
#include "logic/iso_time.h"
#include "screens/common/std_text.h"

#include <QtDebug>

namespace quillora {

LessonViewModel::LessonViewModel(QObject* parent) : CourseItemPageModel(parent)
{
    // New texts, such as after a language change, are localized again without touching the
    // position, the scrolling or the running timer.
    connect(this, &ScreenModel::textsChanged, this, &LessonViewModel::refreshTexts);
}

LessonViewModel::~LessonViewModel()
{
    // A page removed without telling (the window closed under it) still writes its session.
    flushSession();
}

void LessonViewModel::servicesBound()
{
    if (services())
        connect(&services()->sessionSignals(), &SessionSignals::profileClosing, this, &LessonViewModel::flushSession);
}

void LessonViewModel::followLifecycle()
{
    AppLifecycle* lifecycle = services() ? services()->lifecycle() : nullptr;
    // load() can run more than once, and the flag keeps the handlers from being connected twice.
    // Without a lifecycle the flag stays false, so a later load() tries again.
    if (m_lifecycleFollowed || !lifecycle)
        return;
    m_lifecycleFollowed = true;
    // Study time: the window shown and the learner at the keyboard or the mouse.
    connect(lifecycle, &AppLifecycle::windowShownChanged, this, [this](bool shown) {
        // The stopwatch is created with the first tracked lesson, so these events can arrive
        // before it exists.
        if (m_stopwatch)
            m_stopwatch->setShown(shown);
    });
    connect(lifecycle, &AppLifecycle::inputSeen, this, [this] {
        if (m_stopwatch)
            m_stopwatch->noteInput();
    });
    // Closing the window ends the stay: the session is written while the database is open.
    connect(lifecycle, &AppLifecycle::quitting, this, &LessonViewModel::flushSession);
}

void LessonViewModel::load()
{
    const int position = readCourse();
    // Must come before show(), which looks the lesson up in this set to decide whether it opens as
    // read.
    readCompletedLessons();
    followLifecycle();
    if (items().empty()) {
        // With no items there is nothing to time, but QML still has to read the properties again.
        emit lessonChanged();
        return;
    }
    show(position);
}

const Lesson* LessonViewModel::lesson() const
{
    const CourseItem* item = itemAt(m_position);
    return item ? item->lesson : nullptr;
}

void LessonViewModel::readCompletedLessons()
{
    LearningRepository* repo = repository();
    if (!repo || !course())
        return;
    try {
        m_completedLessons = ProgressService(*repo, clock()).completedLessons(course()->id);
    } catch (const std::exception& error) {
        // Every lesson then shows as still to read; reading it again marks it once more.
        qWarning() << "completed lessons not read:" << error.what();
    }
}

void LessonViewModel::show(int position)
{
    // Set first, because lesson() and the texts below are found through it.
    m_position = position;
    // A lesson read before opens as read: its end need not be reached again.
    const Lesson* shown = lesson();
    setReachedEnd(shown && m_completedLessons.contains(shown->id));
    refreshTexts();
    emit scrollToTopRequested();
    startTracking();
}

void LessonViewModel::refreshTexts()
{
    const Lesson* shown = lesson();
    const std::string code = lang().toStdString();
    m_bodyHtml = shown ? fromStd(shown->body.localize(code)) : QString();
    m_speechText =
        shown ? fromStd(shown->title.localize(code) + ". " + htmlToPlainText(shown->body.localize(code))) : QString();
    emit lessonChanged();
    // Sent even when the flag has not changed: statusLabel also depends on the language, and
    // showScrollHint on whether there is a next item.
    emit reachedEndChanged();
}

QString LessonViewModel::lessonId() const
{
    const Lesson* shown = lesson();
    return shown ? fromStd(shown->id) : QString();
}

QString LessonViewModel::itemLabel() const
{
    if (!loaded())
        return {};
    // Positions count from 0 but are shown from 1: position 2 of 7 items ends in "3 / 7".
    return QStringLiteral("%1 %2 / %3").arg(text(QStringLiteral("nav.item"))).arg(m_position + 1).arg(items().size());
}

QString LessonViewModel::title() const
{
    const Lesson* shown = lesson();
    return shown ? fromStd(shown->title.localize(lang().toStdString())) : QString();
}

bool LessonViewModel::hasNext() const
{
    return loaded() && itemAt(m_position + 1) != nullptr;
}

bool LessonViewModel::nextIsQuiz() const
{
    // hasNext() has to be tested first, as it ensures that the next item is not null.
    return hasNext() && !itemAt(m_position + 1)->isLesson();
}

QString LessonViewModel::nextLabel() const
{
    return text(nextIsQuiz() ? QStringLiteral("course.quiz") : QStringLiteral("nav.next"));
}

QString LessonViewModel::statusLabel() const
{
    return text(m_reachedEnd ? QStringLiteral("status.done") : QStringLiteral("status.todo"));
}

void LessonViewModel::startTracking()
{
    const Lesson* shown = lesson();
    if (!shown)
        return;
    if (!m_stopwatch)
        m_stopwatch = std::make_unique<StudyTimer>(clock());
    // The id is copied, so the session is credited to the lesson that was timed and does not
    // depend on m_position. The reset below discards time not yet written, which is why moveTo()
    // flushes before it shows another lesson.
    m_trackedLessonId = shown->id;
    m_trackingStart = clock().now();
    m_stopwatch->reset();
    m_stopwatch->start();
}

void LessonViewModel::flushSession()
{
    if (!m_stopwatch)
        return;
    m_stopwatch->stop();
    const auto elapsed = m_stopwatch->elapsed();
    m_stopwatch->reset();
    // Taking the values out empties them, so a second flush, such as leave() followed by the
    // destructor, finds no lesson and writes nothing. It also means that a session whose save
    // fails is not tried again.
    const std::optional<std::string> lessonId = std::exchange(m_trackedLessonId, std::nullopt);
    const std::optional<TimePoint> start = std::exchange(m_trackingStart, std::nullopt);
    const std::optional<std::string> learnerId = learner();
    if (!learnerId || !lessonId || !start || !course())
        return;
    // Whole seconds only: a glance of less than one second is no study.
    const std::int64_t durationSec = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    if (durationSec <= 0)
        return;
    LearningRepository* repo = repository();
    if (!repo)
        return;
    Session session;
    session.id = services()->newId();
    session.learnerId = *learnerId;
    session.lessonId = *lessonId;
    session.courseId = course()->id;
    session.startedAt = formatUtcIso(*start);
    session.durationSec = durationSec;
    try {
        repo->saveSession(session);
        services()->refreshPending();
    } catch (const std::exception& error) {
        // The learner is not told: the time of one stay is not worth interrupting the lesson.
        qWarning() << "study session not saved:" << error.what();
    }
}

void LessonViewModel::leave()
{
    flushSession();
}

void LessonViewModel::updateScroll(double offset, double maxOffset)
{
    // Once the end is reached, further scroll events stop here and do not write the completion
    // again.
    if (m_reachedEnd || !lesson())
        return;
    // With a maxOffset of 1000, an offset of 975 is still too far and 976 counts as the end. A
    // text that fits has a maxOffset of 0 or less and counts as read at once.
    if (maxOffset > 0 && offset < maxOffset - kEndSlack)
        return;
    markReachedEnd();
}

void LessonViewModel::setReachedEnd(bool reached)
{
    if (reached == m_reachedEnd)
        return;
    m_reachedEnd = reached;
    emit reachedEndChanged();
}

void LessonViewModel::markReachedEnd()
{
    setReachedEnd(true);
    // Coming back to this lesson on the same page opens it as read, since show() consults this set
    // and not the database.
    if (const Lesson* shown = lesson())
        m_completedLessons.insert(shown->id);
    const std::optional<std::string> learnerId = learner();
    LearningRepository* repo = repository();
    const Lesson* shown = lesson();
    if (!learnerId || !repo || !shown || !course())
        return;
    try {
        ProgressService(*repo, clock(), [this] { return services()->newId(); })
            .markLessonCompleted(*course(), *learnerId, shown->id);
        services()->refreshPending();
    } catch (const std::exception& error) {
        // The lesson still shows as read; the record is written again at the next visit.
        qWarning() << "lesson completion not saved:" << error.what();
    }
}

void LessonViewModel::moveTo(int position)
{
    const CourseItem* item = itemAt(position);
    // Where there is no item, the page stays as it is and the timer keeps running.
    if (!item)
        return;
    flushSession();
    if (item->isLesson())
        show(position);
    else
        replaceWithItem(position);
}

void LessonViewModel::runAction(const QString& name)
{
    // Other action names are ignored.
    if (name == QLatin1String("resources"))
        navigate(PageRequest::resources(courseId()));
}

} // namespace quillora
