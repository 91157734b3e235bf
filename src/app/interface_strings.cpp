#include "app/interface_strings.h"

#include "app/app_state.h"
#include "i18n/strings.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace quillora {

InterfaceStrings::InterfaceStrings(QJSEngine* engine, AppState* app, QObject* parent)
    : QObject(parent), m_engine(engine), m_app(app)
{
    if (m_app)
        connect(m_app, &AppState::langChanged, this, &InterfaceStrings::langChanged);
}

InterfaceStrings* InterfaceStrings::create(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    // One per engine, owned by it: the functions it keeps belong to that engine.
    return new InterfaceStrings(scriptEngine ? scriptEngine : engine, AppState::instance());
}

QString InterfaceStrings::text(const QString& lang, const QString& key)
{
    return QString::fromStdString(t(lang.toStdString(), key.toStdString()));
}

QString InterfaceStrings::lang() const
{
    return m_app ? m_app->lang() : QStringLiteral("fr");
}

QJSValue InterfaceStrings::translatorFor(const QString& lang) const
{
    if (!m_engine)
        return {};
    QJSValue& cached = m_translators[lang == QLatin1String("en") ? 1 : 0];
    if (cached.isCallable())
        return cached;
    if (!m_makeTranslator.isCallable())
        m_makeTranslator = m_engine->evaluate(
            QStringLiteral("(function (table, lang) { return function (key) { return table.text(lang, key) } })"));
    cached = m_makeTranslator.call({m_engine->newQObject(const_cast<InterfaceStrings*>(this)), QJSValue(lang)});
    return cached;
}

InterfaceStrings* InterfaceStrings::of(const QObject* object)
{
    QQmlEngine* engine = qmlEngine(object);
    if (!engine)
        return nullptr;
    // Looked up once: every binding that calls t() comes through here.
    static const int typeId = qmlTypeId("Quillora.App", 1, 0, "Strings");
    return engine->singletonInstance<InterfaceStrings*>(typeId);
}

} // namespace quillora
