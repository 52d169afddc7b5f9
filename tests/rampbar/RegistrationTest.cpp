// Registering the slider library records its class name and path where the
// program looks; the program resolves the class name through it.

#include "ComponentLoader.h"
#include "QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korv;

TEST(RampSlideRegistration, RegisterRecordsTheLibraryAndUnregisterRemovesIt) {
    QTemporaryDir components;
    QTemporaryDir elsewhere;
    // A copy of the library away from the program's folder: only the
    // registration can lead the loader to it.
    const QString original =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libRampSlide.so"));
    const QString copy = elsewhere.filePath(QStringLiteral("libRampSlide.so"));
    ASSERT_TRUE(QFile::copy(original, copy));

    qputenv("KORVQPSW_COMPONENTS", components.path().toLocal8Bit());
    QLibrary library(copy);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Entry = int (*)();
    const auto registerServer = reinterpret_cast<Entry>(library.resolve("DllRegisterServer"));
    const auto unregisterServer = reinterpret_cast<Entry>(library.resolve("DllUnregisterServer"));
    ASSERT_TRUE(registerServer && unregisterServer);

    ComponentLoader loader(components.path(), elsewhere.filePath(QStringLiteral("none")));
    EXPECT_EQ(registerServer(), 0);
    EXPECT_EQ(QFileInfo(loader.libraryFor(QStringLiteral("RampSlide.RampBar"))).canonicalFilePath(),
              QFileInfo(copy).canonicalFilePath());
    EXPECT_EQ(unregisterServer(), 0);
    EXPECT_EQ(loader.libraryFor(QStringLiteral("RampSlide.RampBar")),
              elsewhere.filePath(QStringLiteral("none/libRampSlide.so")));
    qunsetenv("KORVQPSW_COMPONENTS");
}

TEST(RampSlideRegistration, WithoutRegistrationTheLibraryBesideTheProgramIsUsed) {
    QTemporaryDir emptyComponents;
    ComponentLoader loader(emptyComponents.path(), QCoreApplication::applicationDirPath());
    QString error;
    QWidget parent;
    EXPECT_NE(loader.create(QStringLiteral("RampSlide.RampBar"), &parent, &error), nullptr)
        << error.toStdString();
}
