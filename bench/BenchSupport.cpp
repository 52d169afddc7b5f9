#include "BenchSupport.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace korv::bench {

namespace {

sim::ServerOptions optionsFor(int port, bool paced, int batchMs) {
    sim::ServerOptions options;
    options.port = port;
    options.portsFolder = qEnvironmentVariable("KORVQPSW_PORTS").toStdString();
    options.paced = paced;
    options.batchMs = batchMs;
    return options;
}

}  // namespace

void BenchPrompts::message(const QString& text, const QString&) {
    if (!quiet) std::fprintf(stderr, "radio link: %s\n", qPrintable(text));
    ++messages;
}

bool BenchPrompts::okCancel(const QString&, const QString&) {
    return true;
}

// No benchmark saves over a file; Yes, as OK to every other question.
bool BenchPrompts::yesNo(const QString&, const QString&) {
    return true;
}

void BenchEnd::endProgram() {
    std::fprintf(stderr, "the link failed; figures are void\n");
    std::exit(1);
}

ServedRadio::ServedRadio(int port, bool paced, int batchMs)
    : firmware_(sim::sampleImage(sim::SampleUnit::Vhf), sim::kDefaultWriteKey),
      server_(firmware_, optionsFor(port, paced, batchMs)) {
    std::string error;
    started_ = server_.start(&error);
    if (!started_) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // No thread is started after a failure, so callers have to ask started() before using the
        // radio.
        return;
    }
    thread_ = std::thread([this] { server_.serve(stop_, power_); });
}

ServedRadio::~ServedRadio() {
    stop_ = true;
    // The thread uses the server and the flags, so it must end before the members are destroyed.
    // It is not joinable when the start failed.
    if (thread_.joinable()) thread_.join();
}

// Each field holds eight channels of three bytes, 24 in all, which is also the distance between
// fields; a channel above 7 would spill into the next. Channel 2 changes bytes 92 to 94 of the
// field at 86. Flipping the lowest bit makes each byte differ whatever it held, 0x41 becoming
// 0x40.
EepromBytes withChannelChanged(const EepromBytes& image, int channel) {
    QByteArray bytes = image.bytes();
    for (const int field : {86, 110, 134, 158, 182, 206}) {
        for (int offset = field + 3 * channel; offset < field + 3 * channel + 3; ++offset)
            bytes[offset] = static_cast<char>(bytes.at(offset) ^ 0x01);
    }
    return EepromBytes(bytes);
}

// The percentage is the excess over the minimum, which must not be zero: 110 ms against 100 ms
// prints +10.0%.
void printRow(const char* what, double measuredMs, double minimumMs) {
    std::printf("%-44s %9.1f ms   minimum %9.1f ms   %+6.1f%%\n", what, measuredMs, minimumMs,
                100.0 * (measuredMs - minimumMs) / minimumMs);
}

}  // namespace korv::bench
