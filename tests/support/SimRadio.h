#pragma once
// A complete link to a simulated radio in virtual time: firmware, line,
// port, session, prompts and the memory commands, ready for a test.

#include "FakeClock.h"
#include "FakePrompts.h"
#include "QtPrinters.h"
#include "RadioMemory.h"
#include "SampleImages.h"
#include "SimSerialDevice.h"

#include <memory>

namespace korv::testing {

struct SimRadio {
    explicit SimRadio(sim::SampleUnit unit = sim::SampleUnit::Vhf, sim::Faults faults = {})
        : firmware(sim::sampleImage(unit), sim::kDefaultWriteKey, faults),
          port([this] {
              auto made = std::make_unique<SimSerialDevice>(clock, firmware);
              device = made.get();
              return made;
          }),
          link(session, port, clock, prompts, programEnd),
          memory(link, QStringLiteral("A55A")) {
        port.open();
    }

    // The characters the program has written, as text.
    QString written() const { return QString::fromLatin1(device->written); }
    void clearWritten() { device->written.clear(); }

    FakeClock clock;
    sim::RadioFirmware firmware;
    SimSerialDevice* device = nullptr;
    CommPort port;
    RadioSession session;
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    SerialLink link;
    RadioMemory memory;
};

}  // namespace korv::testing
