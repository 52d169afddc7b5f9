// An image file as korv-radio-sim loads it.
#include "ImageFile.h"
#include "InputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = korv::fuzz::writeInput(QStringLiteral("sim.cfg"), data, size);
    std::string error;
    const auto image = sim::loadImage(path.toStdString(), &error);
    if (!image && error.empty()) std::abort();  // a refusal says why
    return 0;
}
