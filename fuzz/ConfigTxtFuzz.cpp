// config.txt of the program's folder, and of the shop's beside it.
#include "ConfigFile.h"
#include "InputFile.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString own = korv::fuzz::inputFolder() + QStringLiteral("/own");
    static const QString shop = korv::fuzz::inputFolder() + QStringLiteral("/shop");
    static const bool made = QDir().mkpath(own) && QDir().mkpath(shop);
    if (!made) std::abort();
    // Odd inputs go to the shop's file, the program's own missing.
    const bool inShop = size % 2 == 1;
    QFile::remove(own + QLatin1Char('/') + QLatin1String(korv::kConfigFileName));
    const QString name = (inShop ? QStringLiteral("shop/") : QStringLiteral("own/")) +
                         QLatin1String(korv::kConfigFileName);
    korv::fuzz::writeInput(name, data, size);
    const QString portText = korv::readPortText(own, shop);
    if (const auto port = korv::portNumberFromText(portText); port && portText.isEmpty())
        std::abort();  // no text names no port
    return 0;
}
