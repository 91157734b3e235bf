/*
 * Keeps the set of downloads in progress, keyed by repository pointer and quiz id, and emits
 * changed() when begin() or end() alters it. The pointer serves as a key and is not dereferenced
 * here.
 */
#include "screens/quiz/certificate_downloads.h"

namespace quillora {

CertificateDownloads& CertificateDownloads::instance()
{
    static CertificateDownloads downloads;
    return downloads;
}

bool CertificateDownloads::running(const LearningRepository* profile, const std::string& quizId) const
{
    return m_running.contains({profile, quizId});
}

bool CertificateDownloads::begin(const LearningRepository* profile, const std::string& quizId)
{
    if (!m_running.insert({profile, quizId}).second)
        return false;
    emit changed();
    return true;
}

void CertificateDownloads::end(const LearningRepository* profile, const std::string& quizId)
{
    // Ending a download that is not listed emits nothing.
    if (m_running.erase({profile, quizId}) > 0)
        emit changed();
}

} // namespace quillora
