/*
 * Reads language and brightness from Qt and turns the application's palette events into
 * systemDarkChanged.
 */
#include "app/platform_look.h"

#include "app/ui_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

namespace quillora {

SystemPlatformLook::SystemPlatformLook(QObject* parent) : PlatformLook(parent)
{
    // Without an application object no filter is installed, and systemDarkChanged is then not
    // emitted from here.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

QString PlatformLook::interfaceLanguage() const
{
    const QString lang = localeLanguage();
    return isSupportedLang(lang.toStdString()) ? lang : QStringLiteral("fr");
}

QString SystemPlatformLook::localeLanguage() const
{
    const QString name = QLocale::system().name();
    // Keeps the part before the underscore: "de_CH" becomes "de", which interfaceLanguage then
    // accepts or replaces with "fr".
    return name.section(QLatin1Char('_'), 0, 0).toLower();
}

bool SystemPlatformLook::systemDark() const
{
    // This Qt has no colour-scheme hint; a dark window colour is how the platform says it.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool SystemPlatformLook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        emit systemDarkChanged();
    // Returning false lets the event travel on; true would swallow it for the whole application.
    return false;
}

} // namespace quillora
