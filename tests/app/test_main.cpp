#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// View models and the root state live on a Qt event loop; the tests run one without a display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
