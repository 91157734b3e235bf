#pragma once

#include "screens/common/screen_services.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quillora {

class AppState;

// The base of every screen's view model. It reaches the root state's services by itself (the
// AppScope instance), follows the interface language, offers `t(key)` to its page, and carries
// the busy flag of a running action and the snack-bar messages. Tests give their own services
// (and language) instead.
class ScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("A screen's view model derives from ScreenModel.")

    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ScreenModel(QObject* parent = nullptr);
    ~ScreenModel() override;

    AppState* app() const;
    // Serves the model from `app` (null: no services) and follows its language. A model starts
    // bound to the AppScope instance when there is one.
    void bindApp(AppState* app);
    // Services of a test's own; the language then changes only through setLang.
    void setServices(std::shared_ptr<ScreenServices> services);
    void setLang(const QString& lang);

    QString lang() const { return m_lang; }
    bool busy() const { return m_busy; }
    // The text of `key` in the interface language.
    QString text(const QString& key) const;
    // `t("key")` in QML: the same text, and the binding that asks for it is evaluated again when
    // the language changes.
    Q_INVOKABLE QString t(const QString& key) const;
    // "Now" and the calendar come from here, so that tests can fix them.
    const Clock& clock() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void langChanged();
    // Every text the model shows may read differently: the language or the services changed.
    void textsChanged();
    void busyChanged();
    // A short outcome message for the snack bar.
    void snackBar(const QString& message);
    // An outcome screen readers should say that the page shows without a message of its own
    // (something done, a button that went away with it).
    void announcement(const QString& message);

protected:
    // Called once the model serves a root state (or none), at the end of its creation in QML or
    // on bindApp: connect to the root state's signals here. Connections to a previous one are
    // already gone.
    virtual void appBound(AppState* app) { Q_UNUSED(app); }

    ScreenServices* services() const { return m_services.get(); }
    // Kept by running coroutines so that the services outlive a screen closed meanwhile.
    std::shared_ptr<ScreenServices> sharedServices() const { return m_services; }
    LearningRepository* repository() const { return m_services ? m_services->repository() : nullptr; }
    void setBusy(bool busy);

private:
    void serve(AppState* app);

    QPointer<AppState> m_app;
    std::shared_ptr<ScreenServices> m_services;
    QString m_lang = QStringLiteral("fr");
    bool m_busy = false;
};

} // namespace quillora
