#include "app/accessible_states.h"
#include "app/app_assets.h"
#include "app/app_lifecycle.h"
#include "app/bundled_fonts.h"
#include "app/connectivity_monitor.h"
#include "session/data_folder_lock.h"
#include "session/launch_options.h"
#include "api/server_url.h"
#include "app/app_state.h"
#include "app/platform_look.h"
#include "app/image_network_factory.h"
#include "app/qt_speech_engine.h"
#include "app/qt_translations.h"
#include "app/running_instance.h"
#include "session/app_identity.h"
#include "session/profile_session.h"
#include "session/server_profile_network.h"
#include "app/startup_probe.h"
#include "app/window_placement.h"
#include "logging/log_categories.h"
#include "logging/support_log.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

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

// How long a second start waits for the running window to confirm before it shows why it
// cannot start: long enough for a busy computer, short enough not to look like a hang.
constexpr std::chrono::seconds kRunningInstanceAnswerLimit{2};

void bringForward(QWindow* window)
{
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

// The data folder as the support log shows it: the home folder's path names the computer's user.
QString shownPath(const QString& path)
{
    const QString home = QDir::homePath();
    const QString native = QDir::toNativeSeparators(path);
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + QDir::toNativeSeparators(path.mid(home.size()));
    return native;
}

// On Windows the application is a windowed program without a console of its own: --help and
// --version answer in the console it was started from, if any.
void attachParentConsole()
{
#ifdef _WIN32
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

// The logo in the sizes window managers and task bars ask for. The logo file itself is 1024 pixels
// wide: as the icon it was decoded at every start, held for the whole run (4 MB) and sent whole to
// the window system.
QIcon windowIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/window-icon/%1.png").arg(size), QSize(size, size));
    return icon;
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
    quillora::setApplicationIdentity();
    const quillora::LaunchParse launch = quillora::parseLaunchOptions(commandLine(argc, argv));
    if (!launch.options) {
        attachParentConsole();
        print(launch.exitCode == 0 ? stdout : stderr, launch.message);
        return launch.exitCode;
    }
    const quillora::LaunchOptions& options = *launch.options;

    QGuiApplication app(argc, argv);
    // Wayland finds the icon through the desktop entry; X11 window managers take it from the window.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(quillora::desktopAppId()));
    QGuiApplication::setWindowIcon(windowIcon());
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    quillora::registerBundledFonts();
    quillora::SystemPlatformLook look;

    quillora::DataFolderLock lock(options.dataDir);
    if (!lock.acquired()) {
        if (lock.failure() == quillora::DataFolderLock::Failure::HeldElsewhere &&
            quillora::askRunningInstanceToRaise(options.dataDir, kRunningInstanceAnswerLimit)) {
            print(stdout, QStringLiteral("Quillora is already open on this data folder; its window was brought forward.\n"));
            return 0;
        }
        return showStartFailure(lock.failureMessage(look.interfaceLanguage(), options.dataDir), look.interfaceLanguage());
    }
    // Only the process that holds the lock writes the folder's support log.
    const quillora::SupportLog supportLog(options.dataDir, options.verbose);
    qCInfo(quillora::lcApp).noquote() << quillora::versionLine(QStringLiteral("quillora")) << "started on"
                                      << QGuiApplication::platformName() << "with the data folder"
                                      << shownPath(options.dataDir);
    quillora::RunningInstanceServer runningInstance;
    runningInstance.listen(options.dataDir);

    quillora::ProfileStorage storage(
        options.dataDir.toStdString(), quillora::readAppAsset,
        quillora::serverProfileNetworks(options.dataDir.toStdString(), options.serverUrl.toString()));
    // Profile files carried from another computer must be for the same programme server.
    storage.setServer(quillora::checkedBaseUrl(options.serverUrl.toString()).toStdString());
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

    // The window opens where it was left, within the screen, and remembers that as it closes.
    quillora::WindowPlacement windowPlacement(options.dataDir);
    quillora::WindowPlacement::setInstance(&windowPlacement);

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
    const quillora::QtTranslations qtTranslations(state, engine);
    engine.load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (auto* window = qobject_cast<QWindow*>(engine.rootObjects().constFirst()))
        QObject::connect(&runningInstance, &quillora::RunningInstanceServer::raiseRequested, window,
                         [window] { bringForward(window); });
    if (quillora::StartupProbe::requested())
        new quillora::StartupProbe(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()), &state);
    return QGuiApplication::exec();
}
