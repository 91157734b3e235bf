/*
 * Keeps a screen's model attached to its services and language. The constructor serves it from the
 * AppState instance, and servicesBound follows only at componentComplete; bindApp and setServices
 * swap the services later and call servicesBound at once. Each swap cuts the signals of the old
 * services before the new ones are stored.
 */
#include "screens/common/screen_model.h"

#include "app/app_state.h"
#include "app/binding_dependency.h"
#include "app/interface_strings.h"
#include "screens/common/app_scope_services.h"

namespace quillora {

ScreenModel::ScreenModel(QObject* parent) : QObject(parent)
{
    serve(AppState::instance());
}

ScreenModel::~ScreenModel() = default;

void ScreenModel::serve(AppState* app)
{
    if (m_app) {
        disconnect(m_app, nullptr, this, nullptr);
        disconnect(m_app->settings(), nullptr, this, nullptr);
    }
    m_app = app;
    // The services go in before setLang, because its textsChanged makes listeners read texts
    // through them.
    replaceServices(app ? makeAppScopeServices(*app) : nullptr);
    if (app) {
        connect(app, &AppState::langChanged, this, [this] { setLang(m_app->lang()); });
        setLang(app->lang());
    }
}

void ScreenModel::bindApp(AppState* app)
{
    serve(app);
    servicesBound();
    // Needed even when setLang did nothing: the same key may read differently through other
    // services.
    emit textsChanged();
}

void ScreenModel::componentComplete()
{
    // The derived model exists now and can take the services' signals.
    servicesBound();
}

void ScreenModel::activated()
{
    const bool firstTime = !m_activated;
    m_activated = true;
    // Over three activations, a model that reloads on return loads three times, any other once.
    if (firstTime || reloadsOnReturn())
        load();
}

void ScreenModel::setServices(std::shared_ptr<ScreenServices> services)
{
    replaceServices(std::move(services));
    servicesBound();
    emit textsChanged();
}

void ScreenModel::replaceServices(std::shared_ptr<ScreenServices> services)
{
    // Running coroutines may keep the previous services alive: their signals no longer reach here.
    if (m_services) {
        disconnect(&m_services->syncSignals(), nullptr, this, nullptr);
        disconnect(&m_services->sessionSignals(), nullptr, this, nullptr);
    }
    m_services = std::move(services);
}

void ScreenModel::setLang(const QString& lang)
{
    // A model starts in "fr", so an app already in "fr" triggers no signal here.
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    emit textsChanged();
}

QString ScreenModel::text(const QString& key) const
{
    return m_services ? m_services->text(m_lang, key) : InterfaceStrings::text(m_lang, key);
}

const Clock& ScreenModel::clock() const
{
    return m_services ? m_services->clock() : SystemClock::instance();
}

QString ScreenModel::t(const QString& key) const
{
    dependOnProperty(this, "lang");
    return text(key);
}

void ScreenModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace quillora
