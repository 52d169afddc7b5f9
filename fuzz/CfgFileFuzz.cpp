// A .cfg configuration file as the restore reads it.
#include "ConfigFileFormat.h"
#include "InputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read =
        korv::readImageFile(korv::fuzz::writeInput(QStringLiteral("unit.cfg"), data, size));
    // A file taken is a whole image, and writes back as the same line.
    if (read.ok() && !read.bytes.isComplete()) std::abort();
    if (read.ok() &&
        korv::configFileLine(read.bytes).left(korv::kImageChars) != read.image.toLatin1())
        std::abort();
    return 0;
}
