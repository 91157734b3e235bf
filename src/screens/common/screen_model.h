#pragma once

#include "app/page_request.h"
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

    // Serves the model from `app` (null: no services) and follows its language. A model starts
    // bound to the AppScope instance when there is one. The model itself reaches the root state
    // only through its services.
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

    // The screen's life cycle, driven by the page base (ScreenPage.qml) alike for pages of the
    // stack and the home shell's tabs. `load` reads what the screen shows (also the refresh button
    // and F5). `activated` is called when the page is created and each time it shows again
    // because a page above it closed: the first call loads; a return loads again when the screen
    // shows the learner's records, which the page above may have changed, and leaves a screen
    // holding the learner's work in progress (a form, a lesson, a quiz) as it is.
    Q_INVOKABLE virtual void load() {}
    Q_INVOKABLE void activated();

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
    // The one way a screen moves: a page to open, or back. The page base hands it to the
    // navigator.
    void navigationRequested(const quillora::PageRequest& request);

protected:
    // Called once the model has its services (or none): at the end of its creation in QML, on
    // bindApp and on setServices. Connect to the services' signals here (`syncSignals()`,
    // `sessionSignals()`); connections to previous services are already gone.
    virtual void servicesBound() {}

    ScreenServices* services() const { return m_services.get(); }
    // Kept by running coroutines so that the services outlive a screen closed meanwhile.
    std::shared_ptr<ScreenServices> sharedServices() const { return m_services; }
    LearningRepository* repository() const { return m_services ? m_services->repository() : nullptr; }
    void setBusy(bool busy);
    void navigate(const PageRequest& request) { emit navigationRequested(request); }
    // Whether coming back to the screen reloads it (see `activated`).
    virtual bool reloadsOnReturn() const { return true; }

private:
    void serve(AppState* app);
    // Replaces the services, leaving the signals of the previous ones.
    void replaceServices(std::shared_ptr<ScreenServices> services);

    QPointer<AppState> m_app;
    std::shared_ptr<ScreenServices> m_services;
    QString m_lang = QStringLiteral("fr");
    bool m_busy = false;
    bool m_activated = false;
};

} // namespace quillora
