#pragma once
// The program's windows over the simulated radio in virtual time, with a
// temporary program folder for config.txt.

#include "AppContext.h"
#include "SimRadio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace korv::testing {

struct AppFixture {
    explicit AppFixture(sim::SampleUnit unit = sim::SampleUnit::Vhf)
        : radio(unit),
          components(folder.path(), QCoreApplication::applicationDirPath()),
          context{radio.session, radio.clock,      radio.port, radio.link,    radio.memory,
                  radio.prompts, radio.programEnd, components, folder.path(), {}} {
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

}  // namespace korv::testing
