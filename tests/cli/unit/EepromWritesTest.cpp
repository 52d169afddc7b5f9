// The check after a command's writes: each block written is read back, and a
// byte counts as held when the radio has the value written last to it.

#include "EepromWrites.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;
using namespace korv::testing;

namespace {

struct BlockWrite {
    int offset;
    QByteArray bytes;
};

}  // namespace

TEST(EepromWrites, ReadBackNamesTheBytesTheRadioDoesNotHoldAsLastWritten) {
    struct Case {
        const char* name;
        std::vector<BlockWrite> writes;
        bool refused;  // the radio takes no write
        std::vector<int> notHeld;
    };
    const Case cases[] = {
        {"one block", {{270, "\x11\x12\x13"}}, false, {}},
        // A byte inside a longer block written again on its own: the second
        // block's read must not spoil the first one's bytes beyond it.
        {"a short block inside a long one",
         {{270, "\x11\x12\x13\x14\x15\x16\x17\x18"}, {272, "\x21"}},
         false,
         {}},
        {"blocks side by side", {{270, "\x11\x12"}, {272, "\x21\x22"}}, false, {}},
        {"refused", {{270, "\x11\x12"}, {272, "\x21"}}, true, {270, 271, 272}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio radio(sim::SampleUnit::Vhf, sim::Faults{.wrongKey = c.refused});
        const sim::Eeprom before = radio.firmware.eeprom();
        EepromWrites writes;
        for (const BlockWrite& write : c.writes) {
            radio.memory.WriteEepromBlock(write.offset, write.bytes);
            writes.record(write.offset, write.bytes);
        }
        std::vector<int> offsets;
        for (const ByteNotHeld& byte : writes.readBack(radio.memory)) {
            offsets.push_back(byte.offset);
            ASSERT_TRUE(byte.held.has_value());
            EXPECT_EQ(*byte.held, before[static_cast<std::size_t>(byte.offset)]) << byte.offset;
        }
        EXPECT_EQ(offsets, c.notHeld);
    }
}
