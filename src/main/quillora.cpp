#include "app/accessible_states.h"
#include "app/app_assets.h"
#include "app/app_lifecycle.h"
#include "app/bundled_fonts.h"
#include "app/connectivity_monitor.h"
#include "session/data_folder_lock.h"
#include "session/launch_options.h"
#include "app/app_state.h"
#include "app/platform_look.h"
#include "app/image_network_factory.h"
#include "app/qt_speech_engine.h"
#include "session/profile_session.h"
#include "session/server_profile_network.h"
#include "app/startup_probe.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilloraAppPlugin)
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Shown when another window already serves this data folder, then the process exits.
int showStartFailure(const QString& message, const QString& lang)
{
    print(stderr, message + QLatin1Char('\n'));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("message"), message}, {QStringLiteral("lang"), lang}});
    engine.load(QUrl(QStringLiteral("qrc:/Quillora/StartFailureWindow.qml")));
    return engine.rootObjects().isEmpty() ? 1 : (QGuiApplication::exec(), 1);
}

QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments are read before the graphical application exists, so that --help, --version
    // and a wrong argument answer in a terminal without a display (over a remote shell, say).
    // No application object is made for that: destroying one runs Qt's clean-up routines, which
    // also unregister Qt Quick's accessibility support, and screen readers then see an empty window.
    const quillora::LaunchParse launch = quillora::parseLaunchOptions(commandLine(argc, argv));
    if (!launch.options) {
        print(launch.exitCode == 0 ? stdout : stderr, launch.message);
        return launch.exitCode;
    }
    const quillora::LaunchOptions& options = *launch.options;

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quillora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUILLORA_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    quillora::registerBundledFonts();
    quillora::SystemPlatformLook look;

    quillora::DataFolderLock lock(options.dataDir);
    if (!lock.acquired())
        return showStartFailure(lock.failureMessage(look.interfaceLanguage(), options.dataDir), look.interfaceLanguage());

    quillora::ProfileStorage storage(
        options.dataDir.toStdString(), quillora::readAppAsset,
        quillora::serverProfileNetworks(options.dataDir.toStdString(), options.serverUrl.toString()));
    quillora::SystemConnectivityMonitor connectivity;
    quillora::SystemAppLifecycle lifecycle;
    quillora::QtSpeechEngine speech;
    quillora::AppStateDeps deps;
    deps.storage = &storage;
    deps.look = &look;
    deps.connectivity = &connectivity;
    deps.lifecycle = &lifecycle;
    deps.speech = &speech;
    quillora::AppState state(deps);
    quillora::AppState::setInstance(&state);
    // Opening starts before the interface loads: when nothing has to wait for the network, the
    // first screen built is already the right one and no splash frame is drawn in between.
    state.start();

    // Course pictures from the web stay on disk, so that a cover seen once still shows offline.
    quillora::ImageNetworkFactory imageNetwork(QDir(options.dataDir).filePath(QStringLiteral("image-cache")));
    // Declared after the state so that the interface goes away before what it binds to.
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&imageNetwork);
    // Qt Quick registered its own accessibility support when its library loaded; ours, newer, is
    // asked first. Installed before the interface loads, so that the first page has it too.
    quillora::installAccessibleStates();
    // The QML modules are compiled in under qrc:/<module path>.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (quillora::StartupProbe::requested())
        new quillora::StartupProbe(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()), &state);
    return QGuiApplication::exec();
}
