// Test entry point: a Qt application object (widgets off screen) around
// GoogleTest, with a user configuration folder of its own.
#include "ConfigHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test programs is kept in this run's own programming record,
    // never in the real user's.
    const korv::testing::ConfigHome configHome;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
