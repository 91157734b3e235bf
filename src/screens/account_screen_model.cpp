/*
 * The setters behind the screen's QML properties signal only a real change, so bindings are not
 * evaluated again for nothing.
 */
#include "screens/account_screen_model.h"

#include "app/orvanta_app_state.h"
#include "screens/app_scope_services.h"

namespace quillora {

OrvantaAppState* AccountScreenModel::app() const
{
    return m_app;
}

void AccountScreenModel::setApp(OrvantaAppState* app)
{
    if (app == m_app)
        return;
    m_app = app;
    // Replaces services given earlier through setServices; with a null root state none remain, and
    // textOf then answers with the key.
    m_services = app ? makeAppScopeServices(*app) : nullptr;
    emit appChanged();
}

void AccountScreenModel::setServices(std::shared_ptr<ScreenServices> services)
{
    m_services = std::move(services);
}

void AccountScreenModel::setLang(const QString& lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
}

void AccountScreenModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace quillora
