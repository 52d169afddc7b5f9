// The radio's replies as the link takes them: echo checks, reply lengths,
// hex checks and the recovery, through the memory commands the program uses.
#include "CommPort.h"
#include "FakePrompts.h"
#include "RadioMemory.h"
#include "ReplyLine.h"
#include "SampleImages.h"

#include <memory>

namespace {

void exchange(korv::RadioMemory& memory, int which) {
    switch (which % 5) {
        case 0:
            memory.ReadEepromImage();
            break;
        case 1:
            (void)memory.ReadRadioMemory(0x58, 16);
            break;
        case 2:
            (void)memory.ReadEepromBlock(0x146, 3);
            break;
        case 3:
            memory.WriteEepromBlock(0x20, QByteArray("\x1A\x2B", 2));
            break;
        default:
            (void)memory.ReadRamByte(0xC9);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    using namespace korv;
    testing::FakeClock clock;
    sim::RadioFirmware firmware(sim::sampleImage(sim::SampleUnit::Vhf), sim::kDefaultWriteKey);
    CommPort port(
        [&] { return std::make_unique<fuzz::ReplyLine>(firmware, clock, data + 2, size - 2); });
    RadioSession session;
    testing::FakePrompts prompts;
    testing::FakeProgramEnd programEnd;
    SerialLink link(session, port, clock, prompts, programEnd);
    RadioMemory memory(link, QStringLiteral("A55A"));
    port.open();
    try {
        exchange(memory, data[0]);
        exchange(memory, data[1]);
    } catch (const testing::ProgramEnded&) {
        // The link gave up, as on a radio that keeps answering nonsense.
    }
    return 0;
}
