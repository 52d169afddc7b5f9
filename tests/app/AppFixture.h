#pragma once
// The program's windows over the simulated radio in virtual time, with a
// temporary program folder for config.txt.

#include "AppContext.h"
#include "Program.h"
#include "SimRadio.h"
#include "TabForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <QTest>

namespace korv::testing {

struct AppFixture {
    // `libraryFolder` is where a control library is looked for when no
    // registration names it (the test programs' folder holds the slider's).
    explicit AppFixture(sim::SampleUnit unit = sim::SampleUnit::Vhf,
                        const QString& libraryFolder = QCoreApplication::applicationDirPath())
        : radio(unit), components(folder.path(), libraryFolder), context{radio.session,
                                                                         radio.clock,
                                                                         radio.port,
                                                                         radio.link,
                                                                         radio.memory,
                                                                         radio.prompts,
                                                                         radio.programEnd,
                                                                         components,
                                                                         folder.path(),
                                                                         {},
                                                                         {}} {
        radio.programEnd.throws = false;  // windows end the program from Qt's signal code
        radio.port.close();               // as at start-up: the windows open it
    }

    void writeConfig(const QByteArray& content) const {
        QFile file(folder.filePath(QStringLiteral("config.txt")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QByteArray readConfig() const {
        QFile file(folder.filePath(QStringLiteral("config.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    SimRadio radio;
    ComponentLoader components;
    AppContext context;
};

// The main window after "Program Radio" read the simulated radio: active,
// with the traffic so far cleared.
struct ReadWindow {
    explicit ReadWindow(sim::SampleUnit unit = sim::SampleUnit::Vhf)
        : app(unit), program(app.context) {
        program.start(false);
        program.programRadio();
        main = program.mainWindow();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));  // focus tests need an active window
        app.radio.clearWritten();
    }

    AppFixture app;
    Program program;
    TabForm* main = nullptr;
};

// The user opens a drop-down list and clicks one of its entries: the list's
// own popup and its `activated` signal carry the choice, as for a real click.
inline void clickListEntry(QComboBox* list, int entry) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << "the list did not open";
    const QModelIndex item = view->model()->index(entry, list->modelColumn());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(item).center());
    EXPECT_FALSE(view->isVisible()) << "the list stayed open";
}

}  // namespace korv::testing
