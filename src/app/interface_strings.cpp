/*
 * Gives QML the string table in the language held by AppState, and passes that state's language
 * signal on as its own.
 */
#include "app/interface_strings.h"

#include "app/app_state.h"
#include "app/binding_dependency.h"
#include "i18n/strings.h"

namespace quillora {

InterfaceStrings::InterfaceStrings(AppState* app, QObject* parent) : QObject(parent), m_app(app)
{
    if (m_app)
        connect(m_app, &AppState::langChanged, this, &InterfaceStrings::langChanged);
}

InterfaceStrings* InterfaceStrings::create(QQmlEngine*, QJSEngine*)
{
    // One per engine, owned by it.
    return new InterfaceStrings(AppState::instance());
}

QString InterfaceStrings::text(const QString& lang, const QString& key)
{
    return QString::fromStdString(quillora::t(lang.toStdString(), key.toStdString()));
}

QString InterfaceStrings::t(const QString& key) const
{
    // The key lookup reads lang in C++, so the calling binding is tied to the property here.
    dependOnProperty(this, "lang");
    return text(lang(), key);
}

QString InterfaceStrings::lang() const
{
    // The QPointer is null without a state or once it is destroyed; French then applies.
    return m_app ? m_app->lang() : QStringLiteral("fr");
}

} // namespace quillora
