// The radio's firmware model fed whatever the line brings; the first byte
// picks the unit and switches faults on.
#include "RadioFirmware.h"
#include "SampleImages.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t pick = data[0];
    sim::Faults faults;
    faults.echoOnce = (pick & 0x02) != 0;
    faults.shortReplies = (pick & 0x04) != 0;
    faults.dropEvery = (pick & 0x08) ? 5 : 0;
    faults.garbageEvery = (pick & 0x10) ? 3 : 0;
    faults.wrongKey = (pick & 0x20) != 0;
    faults.noisyReplies = (pick & 0x40) ? 2 : 0;
    faults.noiseAt = pick;
    sim::RadioFirmware firmware(
        sim::sampleImage((pick & 0x01) ? sim::SampleUnit::Uhf : sim::SampleUnit::Vhf),
        sim::kDefaultWriteKey, faults, pick % 8);
    std::int64_t nowMs = 0;
    for (std::size_t i = 1; i < size; ++i) {
        const sim::Response response = firmware.receive(static_cast<char>(data[i]), nowMs);
        nowMs += (data[i] & 0x80) ? sim::kRestartDeafMs : 1;
        // A stray character and two copies at most.
        if (response.echo.size() > 3) std::abort();
    }
    (void)firmware.state();
    return 0;
}
