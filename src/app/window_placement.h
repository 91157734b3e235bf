#pragma once

#include <QJsonObject>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quillora {

// Where the window was left: its size and place while not maximised, and whether it was.
struct WindowGeometry {
    QRect normal;
    bool maximized = false;

    QJsonObject toJson() const;
    // None for anything that is not a sensible saved geometry.
    static std::optional<WindowGeometry> fromJson(const QJsonObject& json);
};

// The window's first geometry: the saved one when it still fits on the screen (moved inside and
// shrunk to it when the screen got smaller), otherwise the preferred size, no larger than the
// screen's free area, centred in it. An empty `available` area (no screen known) leaves the
// preferred size where the window manager puts it.
WindowGeometry initialWindowGeometry(const QRect& available, const std::optional<WindowGeometry>& saved,
                                     QSize preferred = {1280, 900}, QSize minimum = {360, 480});

// Opens the window where the learner left it, within the screen, and remembers its size, place and
// maximised state in the data folder ("window.json") when it closes. Without a data folder (tests,
// the screenshot tour) it only gives the preferred size.
class WindowPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int initialX READ initialX CONSTANT)
    Q_PROPERTY(int initialY READ initialY CONSTANT)
    Q_PROPERTY(int initialWidth READ initialWidth CONSTANT)
    Q_PROPERTY(int initialHeight READ initialHeight CONSTANT)
    Q_PROPERTY(bool initialMaximized READ initialMaximized CONSTANT)

public:
    // `dataDir` empty: nothing is read or written. No default constructor: QML must go through
    // create(), which hands out the instance made in main.
    explicit WindowPlacement(const QString& dataDir, QObject* parent = nullptr);

    static void setInstance(WindowPlacement* placement);
    static WindowPlacement* create(QQmlEngine*, QJSEngine*);

    int initialX() const { return m_initial.normal.x(); }
    int initialY() const { return m_initial.normal.y(); }
    int initialWidth() const { return m_initial.normal.width(); }
    int initialHeight() const { return m_initial.normal.height(); }
    bool initialMaximized() const { return m_initial.maximized; }

    // Follows the window's geometry from now on, and saves it when the window closes.
    Q_INVOKABLE void follow(QWindow* window);
    void save() const;

private:
    void track();

    QString m_file;
    WindowGeometry m_initial;
    QWindow* m_window = nullptr;
    WindowGeometry m_current;
};

} // namespace quillora
