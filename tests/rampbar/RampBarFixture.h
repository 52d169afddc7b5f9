#pragma once
// A RampBar made the way the program makes it: by class name through the
// component loader, registered into a temporary components folder.

#include "ComponentLoader.h"
#include "QtPrinters.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace korv::testing {

class RampBarTest : public ::testing::Test {
protected:
    RampBarTest() : loader(components.path(), QCoreApplication::applicationDirPath()) {}

    // A shown slider of `width` x 20 with the given range and value.
    QWidget* make(int min, int max, int value, int largeChange = 1, int width = 300) {
        QString error;
        host = std::make_unique<QWidget>();
        QWidget* bar = createRampBar(loader, host.get(), {}, &error);
        EXPECT_NE(bar, nullptr) << error.toStdString();
        if (!bar) return nullptr;
        bar->setProperty("Min", min);
        bar->setProperty("Max", max);
        bar->setProperty("LargeChange", largeChange);
        bar->setProperty("Value", value);
        bar->setGeometry(0, 0, width, 20);
        host->resize(width, 20);
        host->show();
        return bar;
    }
    static int value(QWidget* bar) { return bar->property("Value").toInt(); }
    static QWidget* part(QWidget* bar, const char* name) {
        return bar->findChild<QWidget*>(QLatin1String(name));
    }
    // The thumb's left edge from the left of the "-" button, in pixels.
    static int thumbLeft(QWidget* bar) { return part(bar, "Thumb")->x() - part(bar, "Minus")->x(); }

    QTemporaryDir components;
    ComponentLoader loader;
    std::unique_ptr<QWidget> host;
};

// Counts a slider's Change and Move signals, found by name.
struct Events {
    explicit Events(QWidget* bar) : change(bar, SIGNAL(Change())), move(bar, SIGNAL(Move())) {}
    QSignalSpy change;
    QSignalSpy move;
};

}  // namespace korv::testing
