#pragma once

#include "screens/screen_services.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quillora {

class OrvantaAppState;

// What the registration, restore, profile and global placement view models share: the services
// of the root state, the interface language and the busy flag of a running submission.
class AccountScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // Set from QML to AppScope; tests give their services with setServices instead.
    Q_PROPERTY(OrvantaAppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    OrvantaAppState* app() const;
    void setApp(OrvantaAppState* app);
    void setServices(std::shared_ptr<ScreenServices> services);
    QString lang() const { return m_lang; }
    void setLang(const QString& lang);
    bool busy() const { return m_busy; }

signals:
    void appChanged();
    void langChanged();
    void busyChanged();
    // A short outcome message for the snack bar.
    void snackBar(const QString& message);

protected:
    ScreenServices* services() const { return m_services.get(); }
    // Kept by running coroutines so that the services outlive a screen closed meanwhile.
    std::shared_ptr<ScreenServices> sharedServices() const { return m_services; }
    LearningRepository* repository() const { return m_services ? m_services->repository() : nullptr; }
    QString textOf(const QString& key) const { return m_services ? m_services->text(m_lang, key) : key; }
    void setBusy(bool busy);

private:
    QPointer<OrvantaAppState> m_app;
    std::shared_ptr<ScreenServices> m_services;
    QString m_lang = QStringLiteral("fr");
    bool m_busy = false;
};

} // namespace quillora
