/*
 * Checks where the window opens and how its place is remembered. initialWindowGeometry combines
 * the screen's free area with an optional saved geometry, and WindowGeometry goes to JSON and
 * back. The last test joins these to QML: it writes window.json into a temporary folder, builds a
 * WindowPlacement on that folder, registers it as the shared instance and reads a property of it
 * from a QML object. That order matters, since the file must exist before the placement reads it
 * and the instance must be registered before QML asks for it.
 */
#include "app/window_placement.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

// A 1366×768 laptop whose taskbar takes 40 pixels at the bottom.
const QRect kLaptop(0, 0, 1366, 728);

// The size is cut to the free area first, then the position is worked out. On the laptop the
// preferred 1280×900 becomes 1280×728, and x = (1366 − 1280) / 2 = 43. A saved window hanging over
// the edge moves just far enough: x = 1366 − 800 = 566 and y = 728 − 600 = 128. A window that lies
// wholly off the screen is treated as if nothing had been saved, so its size is dropped as well.
TEST(WindowPlacement, OpensWithinTheScreenWhereItWasLeft)
{
    const struct {
        const char* what;
        // The free area may start at negative coordinates, as for a screen to the left of the main
        // one, so code must not take 0 as the left edge.
        QRect available;
        std::optional<WindowGeometry> saved;
        WindowGeometry expected;
    } cases[] = {
        {"first start on a laptop: no taller than the screen, centred", kLaptop, std::nullopt,
         {QRect(43, 0, 1280, 728), false}},
        {"first start on a large screen: the preferred size, centred", QRect(0, 0, 1920, 1040), std::nullopt,
         {QRect(320, 70, 1280, 900), false}},
        {"where it was left", kLaptop, WindowGeometry{QRect(100, 50, 900, 600), false},
         {QRect(100, 50, 900, 600), false}},
        {"maximised, keeping the size it returns to", kLaptop, WindowGeometry{QRect(100, 50, 900, 600), true},
         {QRect(100, 50, 900, 600), true}},
        {"left on a larger screen: shrunk and moved inside", kLaptop, WindowGeometry{QRect(600, 300, 1800, 1000), false},
         {QRect(0, 0, 1366, 728), false}},
        {"partly off the right edge: moved back", kLaptop, WindowGeometry{QRect(1000, 500, 800, 600), false},
         {QRect(566, 128, 800, 600), false}},
        {"on a screen that is gone: centred again", kLaptop, WindowGeometry{QRect(3000, 100, 800, 600), false},
         {QRect(43, 0, 1280, 728), false}},
        {"a second screen to the left", QRect(-1920, 0, 1920, 1040), WindowGeometry{QRect(-1800, 40, 1000, 700), false},
         {QRect(-1800, 40, 1000, 700), false}},
        {"no screen known: the preferred size", QRect(), std::nullopt, {QRect(0, 0, 1280, 900), false}},
    };
    for (const auto& c : cases) {
        const WindowGeometry placed = initialWindowGeometry(c.available, c.saved);
        // The normal rectangle is checked even for a maximised window, since that is the size it
        // returns to.
        EXPECT_EQ(placed.normal, c.expected.normal) << c.what;
        EXPECT_EQ(placed.maximized, c.expected.maximized) << c.what;
    }
}

// Missing members, a zero or negative size and a number written as text all give an empty result,
// not a half-filled geometry.
TEST(WindowPlacement, ASavedGeometryIsReadBackAndNonsenseIsIgnored)
{
    const WindowGeometry saved{QRect(10, 20, 900, 700), true};
    const std::optional<WindowGeometry> read = WindowGeometry::fromJson(saved.toJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->normal, saved.normal);
    EXPECT_TRUE(read->maximized);
    for (const char* json : {R"({})", R"({"x":1,"y":2,"width":0,"height":600})", R"({"x":"1","y":2,"width":800,"height":600})",
                             R"({"x":1,"y":2,"width":-800,"height":600})"})
        EXPECT_FALSE(WindowGeometry::fromJson(QJsonDocument::fromJson(json).object())) << json;
}

// The window reads the instance made at start-up, with what the data folder remembers, not one of
// its own.
TEST(WindowPlacement, TheInterfaceReadsTheInstanceThatKnowsTheDataFolder)
{
    QTemporaryDir dataDir;
    QFile file(QDir(dataDir.path()).filePath(QStringLiteral("window.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"x":10,"y":20,"width":700,"height":500,"maximized":false})");
    // Closing writes out what QFile still buffers, so the placement finds the complete text.
    file.close();
    // Declared before the engine, and therefore destroyed after it, so QML cannot outlive the
    // object it refers to.
    WindowPlacement placement(dataDir.path());
    // Must come before the component is created: an engine keeps the singleton object it first
    // obtains for a type.
    WindowPlacement::setInstance(&placement);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Quillora.App\nQtObject { property int w: WindowPlacement.initialWidth }", QUrl());
    // create() hands the object to the caller, and the unique_ptr deletes it while the engine
    // still exists.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    // Comparing addresses proves that QML uses this very object; an equal width alone could come
    // from a second instance.
    EXPECT_EQ(engine.singletonInstance<WindowPlacement*>(qmlTypeId("Quillora.App", 1, 0, "WindowPlacement")), &placement);
    // Without a screen's free area (offscreen) the remembered size still comes back.
    EXPECT_EQ(object->property("w").toInt(), placement.initialWidth());
    // The placement is a local variable, so the shared pointer is cleared before it goes out of
    // scope.
    WindowPlacement::setInstance(nullptr);
}

} // namespace
} // namespace quillora
