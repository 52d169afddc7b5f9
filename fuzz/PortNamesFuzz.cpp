// Adapter names from /dev/serial/by-id and the port words a technician
// types: lines are a by-id name, a kernel name, then the text to match.
#include "NumberText.h"
#include "SerialAdapters.h"
#include "Split.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList texts = korv::fuzz::splitTexts(data, size, 3);
    const QString& byIdName = texts[0];
    const QString& kernelName = texts[1];
    const QString& wanted = texts[2];
    const QString title = korv::adapterTitle(byIdName, kernelName);

    QList<korv::SerialAdapter> adapters;
    korv::SerialAdapter named{kernelName, QStringLiteral("/dev/") + kernelName,
                              QStringLiteral("/dev/serial/by-id/") + byIdName, title};
    korv::SerialAdapter plain{QStringLiteral("ttyS0"),
                              QStringLiteral("/dev/ttyS0"),
                              {},
                              korv::adapterTitle({}, QStringLiteral("ttyS0"))};
    adapters << named << plain;
    const QList<korv::SerialAdapter> matching = korv::adaptersMatching(adapters, wanted);
    if (matching.size() > adapters.size()) std::abort();  // each adapter once at most
    (void)korv::wholeNumber(wanted);
    return 0;
}
