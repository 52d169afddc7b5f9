#pragma once
// A line to the firmware model whose replies the fuzz input rewrites: each
// reply is kept, has one character changed, is cut short or is replaced
// outright, so the link meets every kind of answer a noisy radio gives.
#include "FakeClock.h"
#include "RadioFirmware.h"
#include "SerialDevice.h"

#include <cstddef>
#include <cstdint>

namespace korv::fuzz {

class ReplyLine final : public SerialDevice {
public:
    ReplyLine(sim::RadioFirmware& firmware, testing::FakeClock& clock, const std::uint8_t* data,
              std::size_t size)
        : firmware_(firmware), clock_(clock), data_(data), size_(size) {}

    int open(int, QString*) override {
        open_ = true;
        return 0;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void waitForData(int ms) override;

private:
    std::string rewritten(std::string reply);
    int next();

    sim::RadioFirmware& firmware_;
    testing::FakeClock& clock_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool open_ = false;
    QByteArray received_;
};

}  // namespace korv::fuzz
