#pragma once

#include <QObject>

#include <set>
#include <string>
#include <utility>

namespace quillora {

class LearningRepository;

// The certificates on their way, for each open profile (named by its repository). A download
// belongs to the profile, not to the quiz page that asked for it: the request goes on when the
// page closes, and a page opened meanwhile shows it on its way instead of offering a second one.
class CertificateDownloads : public QObject {
    Q_OBJECT
public:
    static CertificateDownloads& instance();

    bool running(const LearningRepository* profile, const std::string& quizId) const;
    // False when that certificate is already on its way for the profile.
    bool begin(const LearningRepository* profile, const std::string& quizId);
    void end(const LearningRepository* profile, const std::string& quizId);

signals:
    void changed();

private:
    std::set<std::pair<const LearningRepository*, std::string>> m_running;
};

} // namespace quillora
