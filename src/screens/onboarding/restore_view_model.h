#pragma once

#include "screens/common/screen_model.h"

namespace quillora {

// Finding a learner's registration on the server by phone number and date of birth, and writing
// the learner's history into this profile.
class RestoreViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    // "YYYY-MM-DD" or empty.
    Q_PROPERTY(QString birthDate READ birthDate WRITE setBirthDate NOTIFY birthDateChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY errorsChanged)
    Q_PROPERTY(QString birthDateError READ birthDateError NOTIFY errorsChanged)
    // The outcome of the last search, shown under the button.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit RestoreViewModel(QObject* parent = nullptr);

    QString phone() const { return m_phone; }
    void setPhone(const QString& phone);
    QString birthDate() const { return m_birthDate; }
    void setBirthDate(const QString& birthDate);
    QString phoneError() const { return keyText(m_phoneError); }
    QString birthDateError() const { return keyText(m_birthDateError); }
    QString message() const { return keyText(m_message); }

    Q_INVOKABLE void submit();

signals:
    void phoneChanged();
    void birthDateChanged();
    void errorsChanged();
    void messageChanged();
    // The learner is restored and current; the screen goes back to the first page and shows it.
    void restored(const QString& message);

private:
    QCoro::Task<> submitTask(QString phone, QString birthDate);
    QString keyText(const QString& key) const { return key.isEmpty() ? QString() : text(key); }
    void setMessage(const QString& key);

    QString m_phone;
    QString m_birthDate;
    QString m_phoneError;
    QString m_birthDateError;
    QString m_message; // a text key
};

} // namespace quillora
