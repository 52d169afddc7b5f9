// What a technician types into a box or gives on the command line: numbers,
// channel frequencies and the automatic point of a frequency box.
#include "FrequencyEntry.h"
#include "NumberText.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int caret = data[0] % 16;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    const auto whole = korv::wholeNumber(text);
    if (whole && korv::hasForeignDigit(text)) std::abort();  // never both
    (void)korv::numericValue(text);

    const korv::ParsedEntry entry = korv::parseFrequencyEntry(text);
    if (entry.isNumber && entry.foreignDigit) std::abort();
    if (entry.isNumber && std::isfinite(entry.mhz) && korv::isStorableMhz(entry.mhz, 136, 174))
        (void)korv::formatMhz(entry.mhz);

    const korv::AutoDot dot =
        korv::autoDot(text, std::min<int>(caret, static_cast<int>(text.size())));
    if (dot.caret < 0 || dot.caret > dot.text.size()) std::abort();  // the caret stays in the box
    if (!dot.inserted && dot.text != text) std::abort();
    return 0;
}
