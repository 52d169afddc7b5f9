// The firmware model on its own: what the program relies on the radio for.

#include "FeedFirmware.h"
#include "ImageFile.h"
#include "RadioFirmware.h"
#include "SampleImages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sim;
using sim::testing::feed;

// Every character comes back twice, so four question marks give eight and no reply. The answer to
// *06 follows the echo of its last digit, with no carriage return needed to end the command.
TEST(RadioFirmware, EchoesTwiceAndAnswersTheResynchronisation) {
    RadioFirmware radio(sampleImage(SampleUnit::Vhf), kDefaultWriteKey);
    EXPECT_EQ(feed(radio, "????"), "????????");
    EXPECT_EQ(feed(radio, "*06"), "**0066\r\nOK\r\n");
}

TEST(RadioFirmware, ServesTheEepromCommandBlock) {
    const Eeprom image = sampleImage(SampleUnit::Uhf);
    RadioFirmware radio(image, 0x1234);
    const std::string dump = feed(radio, "*02006620\r");
    // The command holds no line feed, so the first one found belongs to the reply and everything
    // up to it is echo and line end. The 1024 hex characters after it are the 512 bytes of the
    // image.
    EXPECT_EQ(dump.substr(dump.find('\n') + 1, 1024), toHex(image.data(), image.size()));

    const std::string read = feed(radio,
                                  "*020063020146"
                                  "40\r");
    // The command asks for 02 bytes at address 0146, which makes four hex characters.
    EXPECT_EQ(read.substr(read.find('\n') + 1, 4), toHex(image.data() + 0x146, 2));

    int writes = 0;
    radio.onEepromWritten = [&] { ++writes; };
    // After the count 02 and the address 0010 come 00, the key 1234 and the data ABCD. The key
    // equals the one given to the constructor, so the bytes land at 0x10 and 0x11, with one
    // callback for both.
    feed(radio,
         "*020063020010"
         "001234ABCD000000000000"
         "80\r");
    EXPECT_EQ(radio.eeprom()[0x10], 0xAB);
    EXPECT_EQ(radio.eeprom()[0x11], 0xCD);
    EXPECT_EQ(writes, 1);

    const Eeprom before = radio.eeprom();
    // With a key that differs from 1234 the data 1111 must change nothing and raise no callback,
    // so the count stays at 1.
    feed(radio,
         "*020063020010"
         "00A55A1111000000000000"
         "80\r");  // another key
    EXPECT_EQ(radio.eeprom(), before);
    EXPECT_EQ(writes, 1);
}

TEST(RadioFirmware, RestartIsDeafForAMomentAndPowerOffIsSilent) {
    RadioFirmware radio(sampleImage(SampleUnit::Vhf), kDefaultWriteKey);
    feed(radio, "*00", 1000);
    // The restart at 1000 swallows even the echo until kRestartDeafMs has passed; the millisecond
    // that completes it is heard again.
    EXPECT_EQ(feed(radio, "?", 1000 + kRestartDeafMs - 1), "");
    EXPECT_EQ(feed(radio, "?", 1000 + kRestartDeafMs), "??");
    radio.powerOff();
    EXPECT_EQ(feed(radio, "?", 5000), "");
}

TEST(ImageFile, SavesAndLoadsTheOneLineFormat) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("unit.cfg")).toStdString();
    const Eeprom image = sampleImage(SampleUnit::Vhf);
    std::string error;
    ASSERT_TRUE(saveImage(path, image, &error)) << error;
    const auto loaded = loadImage(path, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, image);

    // Overwrites the good image with three characters, so the load must fail on the length and say
    // so in its message.
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("ABC\r\n", file);
    std::fclose(file);
    EXPECT_FALSE(loadImage(path, &error));
    EXPECT_NE(error.find("not 1024"), std::string::npos);
}

TEST(RadioFirmware, NoiseFlipsOneHexCharacterOfTheNextRepliesOnly) {
    const Eeprom image = sampleImage(SampleUnit::Vhf);
    Faults faults;
    faults.noisyReplies = 2;
    faults.noiseAt = 3;
    RadioFirmware radio(image, kDefaultWriteKey, faults);
    const std::string clean = "\r\n" + toHex(image.data(), image.size()) + "\r\n";
    std::string noisy = clean;
    // The 2 skips the reply's leading line end, and the 3 is noiseAt, counted from the first hex
    // character. Flipping 0x40 turns '0' into 'p', so the result is never a hex digit.
    noisy[2 + 3] = static_cast<char>(noisy[2 + 3] ^ 0x40);

    // The re-synchronisation and a write (no reply) are left alone.
    EXPECT_EQ(feed(radio, "*06"), "**0066\r\nOK\r\n");
    feed(radio, "*0200990A\r");
    EXPECT_EQ(radio.faults().noisyReplies, 2);

    const std::string dump = "*02006620\r";
    const std::string echo = "**0022000066662200\r\r";
    // Two dumps use up the count and the third is clean. The echoes stay right throughout.
    EXPECT_EQ(feed(radio, dump), echo + noisy);
    EXPECT_EQ(feed(radio, dump), echo + noisy);
    EXPECT_EQ(feed(radio, dump), echo + clean);

    // Past the end of a reply, the last hex character is hit.
    radio.faults().noisyReplies = 1;
    radio.faults().noiseAt = 5000;
    const std::string read = feed(radio, "*030099");
    const std::string hex = read.substr(read.find('\n') + 1, 32);
    EXPECT_EQ(hex.substr(0, 31), toHex(&radio.ram()[0x99], 16).substr(0, 31));
    // The reply has 32 hex characters for 16 bytes from 0x99, so position 5000 falls back to index
    // 31, the low digit of the byte at 0xA8.
    EXPECT_EQ(hex[31], static_cast<char>(toHex(&radio.ram()[0xA8], 1)[1] ^ 0x40));
}
