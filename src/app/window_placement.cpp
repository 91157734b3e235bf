/*
 * Restores the main window's geometry from a JSON file and writes it back when the application
 * quits. The constructor reads the file and has initialWindowGeometry() fit the result to the
 * primary screen; those first values stay fixed for QML. After follow(), track() copies the
 * window's changes into a separate current geometry, which save() writes. setInstance() has to
 * come before QML first asks for the singleton, otherwise create() makes one without a file.
 */
#include "app/window_placement.h"

#include "sync/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlEngine>
#include <QScreen>
#include <QWindow>
#include <QtDebug>

#include <algorithm>

namespace quillora {

namespace {

// The QPointer empties itself when the instance is destroyed, so create() does not hand out a
// dangling pointer.
QPointer<WindowPlacement> g_instance;

constexpr const char* kFileName = "window.json";

} // namespace

QJsonObject WindowGeometry::toJson() const
{
    return {{QStringLiteral("x"), normal.x()},
            {QStringLiteral("y"), normal.y()},
            {QStringLiteral("width"), normal.width()},
            {QStringLiteral("height"), normal.height()},
            {QStringLiteral("maximized"), maximized}};
}

std::optional<WindowGeometry> WindowGeometry::fromJson(const QJsonObject& json)
{
    // Checked first because toInt() turns a missing value into 0, which would pass for a real
    // position.
    for (const char* key : {"x", "y", "width", "height"})
        if (!json.value(QLatin1String(key)).isDouble())
            return std::nullopt;
    const QRect normal(json.value(QStringLiteral("x")).toInt(), json.value(QStringLiteral("y")).toInt(),
                       json.value(QStringLiteral("width")).toInt(), json.value(QStringLiteral("height")).toInt());
    if (normal.width() <= 0 || normal.height() <= 0)
        return std::nullopt;
    return WindowGeometry{normal, json.value(QStringLiteral("maximized")).toBool(false)};
}

WindowGeometry initialWindowGeometry(const QRect& available, const std::optional<WindowGeometry>& saved,
                                     QSize preferred, QSize minimum)
{
    if (available.isEmpty())
        return {QRect(QPoint(0, 0), saved ? saved->normal.size() : preferred), saved && saved->maximized};
    // Never larger than the free area, never smaller than the window allows.
    const auto fit = [&](QSize size) {
        // The lower bound gives way on a small screen, as std::clamp needs its bounds in order:
        // with a minimum width of 360 and 320 available, the width becomes 320.
        return QSize(std::clamp(size.width(), std::min(minimum.width(), available.width()), available.width()),
                     std::clamp(size.height(), std::min(minimum.height(), available.height()), available.height()));
    };
    // One shared pixel is enough to keep the saved place. A window saved wholly outside this area
    // is centred at the preferred size instead.
    if (saved && saved->normal.intersects(available)) {
        QRect rect(saved->normal.topLeft(), fit(saved->normal.size()));
        // Moved back inside when part of it fell off the screen.
        rect.moveLeft(std::clamp(rect.left(), available.left(), available.right() - rect.width() + 1));
        // QRect's bottom() is top + height - 1, hence the + 1. In an area 1040 high starting at 0,
        // a window 900 high can start at 1039 - 900 + 1 = 140 at most. fit() has already limited
        // the height, so the upper bound is not below the lower.
        rect.moveTop(std::clamp(rect.top(), available.top(), available.bottom() - rect.height() + 1));
        return {rect, saved->maximized};
    }
    QRect rect(QPoint(0, 0), fit(preferred));
    rect.moveCenter(available.center());
    return {rect, saved && saved->maximized};
}

WindowPlacement::WindowPlacement(const QString& dataDir, QObject* parent) : QObject(parent)
{
    std::optional<WindowGeometry> saved;
    if (!dataDir.isEmpty()) {
        m_file = QDir(dataDir).filePath(QLatin1String(kFileName));
        QFile file(m_file);
        // A file that does not parse gives an empty object, which fromJson() refuses, so it counts
        // as nothing saved.
        if (file.open(QIODevice::ReadOnly))
            saved = WindowGeometry::fromJson(QJsonDocument::fromJson(file.readAll()).object());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen && !m_file.isEmpty() ? screen->availableGeometry() : QRect();
    m_initial = initialWindowGeometry(available, saved);
    // Gives save() a usable geometry even if the window does not change after follow().
    m_current = m_initial;
}

void WindowPlacement::setInstance(WindowPlacement* placement)
{
    g_instance = placement;
}

WindowPlacement* WindowPlacement::create(QQmlEngine*, QJSEngine*)
{
    // Tests and the screenshot tour have none of their own: the preferred size, nothing saved.
    WindowPlacement* placement = g_instance ? g_instance.data() : new WindowPlacement(QString());
    // The engine would otherwise own the returned object and delete it. The fallback made above is
    // left to the engine.
    if (g_instance)
        QQmlEngine::setObjectOwnership(placement, QQmlEngine::CppOwnership);
    return placement;
}

void WindowPlacement::follow(QWindow* window)
{
    // Only the first window is followed; later calls do nothing.
    if (!window || m_window)
        return;
    m_window = window;
    connect(window, &QWindow::xChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::yChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::widthChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::heightChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::windowStateChanged, this, &WindowPlacement::track);
    connect(qApp, &QGuiApplication::aboutToQuit, this, &WindowPlacement::save);
}

void WindowPlacement::track()
{
    const Qt::WindowStates states = m_window->windowStates();
    // A minimised window keeps the last geometry and maximised state recorded before.
    if (states & Qt::WindowMinimized)
        return;
    // Full screen counts as maximised, so a window left in full screen is saved as maximised.
    m_current.maximized = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // A maximised window keeps the size it will return to.
    if (!m_current.maximized)
        m_current.normal = m_window->geometry();
}

void WindowPlacement::save() const
{
    // m_window is only tested here, to see that follow() was called; the values come from
    // m_current.
    if (m_file.isEmpty() || !m_window)
        return;
    try {
        writeFileAtomically(m_file, QJsonDocument(m_current.toJson()).toJson(QJsonDocument::Compact));
    } catch (const std::exception& e) {
        // Only the window's place is lost: it opens at the preferred size next time.
        qWarning().noquote() << "window placement not saved:" << e.what();
    }
}

} // namespace quillora
