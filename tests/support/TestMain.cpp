// Test entry point: a Qt application object (widgets off screen) around
// GoogleTest, with a user configuration folder of its own.
#include "ConfigHome.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test programs is kept in this run's own programming record,
    // never in the real user's. A death test's child (this program run once
    // more) keeps its parent's folder: it dies without cleaning up.
    const bool deathTestChild = std::any_of(argv, argv + argc, [](const char* argument) {
        return std::strstr(argument, "--gtest_internal_run_death_test") == argument;
    });
    std::optional<korv::testing::ConfigHome> configHome;
    if (!deathTestChild) configHome.emplace();
    // The adapters are looked for in an empty device folder unless a test
    // makes its own: no test opens a device of the machine it runs on.
    std::optional<QTemporaryDir> devices;
    if (!deathTestChild && !qEnvironmentVariableIsSet("KORVQPSW_DEVICES")) {
        devices.emplace();
        qputenv("KORVQPSW_DEVICES", QFile::encodeName(devices->path()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
