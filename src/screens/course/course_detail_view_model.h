#pragma once

#include "models/course.h"
#include "screens/course/course_rows.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QVariantMap>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {

// The page of one module: its summary, the learner's progress and placement, the enrolment
// controls, and the contents with what is locked and why. Loaded once the page has finished
// coming on screen, and again whenever it shows after a page it opened has closed.
class CourseDetailViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
    // Set by the page that opens this one to take the learner straight on: the first load then
    // opens the item "Continue" leads to, when the module is open to the learner.
    Q_PROPERTY(bool continueOnLoad READ continueOnLoad WRITE setContinueOnLoad NOTIFY continueOnLoadChanged)
    // True until the first load has finished; never true again.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // False when no stored module has the id: the page shows an error.
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString lessonsText READ lessonsText NOTIFY changed)
    Q_PROPERTY(QString quizzesText READ quizzesText NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // The placement banner: empty when none shows; with a button when the test is still to take.
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(bool bannerHasButton READ bannerHasButton NOTIFY changed)
    Q_PROPERTY(bool showResources READ showResources NOTIFY changed)
    Q_PROPERTY(QString resourcesCountText READ resourcesCountText NOTIFY changed)
    Q_PROPERTY(QString resourcesAccessibleName READ resourcesAccessibleName NOTIFY changed)
    Q_PROPERTY(Enrolment enrolment READ enrolment NOTIFY changed)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    Q_PROPERTY(QString primaryIcon READ primaryIcon NOTIFY changed)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY changed)
    Q_PROPERTY(quillora::RowListModel* contents READ contents CONSTANT)
    // The rules the enrolment and withdrawal dialogs state.
    Q_PROPERTY(quillora::RowListModel* enrollRules READ enrollRules CONSTANT)
    Q_PROPERTY(quillora::RowListModel* unenrollRules READ unenrollRules CONSTANT)

public:
    enum class Enrolment { NotEnrolled, Enrolled, StaffWithdrawn };
    Q_ENUM(Enrolment)

    explicit CourseDetailViewModel(QObject* parent = nullptr);

    QString courseId() const { return m_courseId; }
    void setCourseId(const QString& courseId);
    bool loading() const { return m_loading; }
    bool continueOnLoad() const { return m_continueOnLoad; }
    void setContinueOnLoad(bool continueOnLoad);
    bool found() const { return m_course.has_value(); }
    QString title() const;
    QString description() const;
    QString imageUrl() const;
    QString durationText() const;
    QString lessonsText() const;
    QString quizzesText() const;
    int percent() const;
    QString progressText() const;
    QString bannerText() const;
    bool bannerHasButton() const;
    bool showResources() const { return m_enrolled && m_resourceCount > 0; }
    QString resourcesCountText() const;
    QString resourcesAccessibleName() const;
    Enrolment enrolment() const;
    bool placementReady() const { return m_placementReady; }
    int headStart() const { return m_headStart; }
    QString primaryText() const;
    QString primaryIcon() const;
    bool primaryEnabled() const;
    RowListModel* contents() const { return m_contents; }
    RowListModel* enrollRules() const { return m_enrollRules; }
    RowListModel* unenrollRules() const { return m_unenrollRules; }

    Q_INVOKABLE void load() override;
    // Opens the lesson or quiz at that position of the item sequence, when it exists.
    Q_INVOKABLE void openItem(int index);
    // The primary button of an enrolled learner: the placement test while it is pending, else
    // the first item or the lesson completed last.
    Q_INVOKABLE void startOrContinue();
    Q_INVOKABLE void openPlacement();
    Q_INVOKABLE void openResources();
    // Called once the learner confirmed in the rules dialog.
    Q_INVOKABLE void enroll();
    Q_INVOKABLE void unenroll();

signals:
    void courseIdChanged();
    void continueOnLoadChanged();
    void changed();

private:
    void buildRows();
    void buildContents();
    void buildRules();

    QString m_courseId;
    bool m_loading = true;
    bool m_continueOnLoad = false;
    std::optional<Course> m_course;
    std::optional<std::string> m_learnerId;
    std::set<std::string> m_completed;
    std::vector<std::string> m_completedInOrder;
    std::set<std::string> m_passed;
    bool m_enrolled = false;
    bool m_staffWithdrawn = false;
    int m_resourceCount = 0;
    std::optional<std::string> m_recommendation;
    bool m_placementReady = false;
    int m_headStart = 0;
    RowListModel* m_contents;
    RowListModel* m_enrollRules;
    RowListModel* m_unenrollRules;
};

} // namespace quillora
