#include "app/qt_translations.h"

#include "app/app_state.h"
#include "logging/log_categories.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QQmlEngine>

namespace quillora {

QtTranslations::QtTranslations(AppState& state, QQmlEngine& engine)
    : m_state(state)
    , m_engine(engine)
{
    apply();
    connect(&m_state, &AppState::langChanged, this, &QtTranslations::apply);
}

void QtTranslations::apply()
{
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    const QString lang = m_state.lang();
    if (lang != QLatin1String("en")) {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (m_translator.load(QStringLiteral("qt_") + lang, folder))
            m_installed = QCoreApplication::installTranslator(&m_translator);
        else
            qCInfo(lcUi).noquote() << "no Qt translation for" << lang << "in" << folder;
    }
    // From the event loop, not at once: the language of the profile opened at start arrives while
    // the engine is still creating the window, and re-evaluating bindings of objects half made is
    // not something to do mid-creation.
    QMetaObject::invokeMethod(
        &m_engine, [engine = &m_engine] { engine->retranslate(); }, Qt::QueuedConnection);
}

} // namespace quillora
