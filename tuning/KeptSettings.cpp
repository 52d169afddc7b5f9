#include "KeptSettings.h"

#include <algorithm>

namespace korv {

namespace {

// The reading of the setting whose pair has `button`, or -1.
int readingOf(const QString& button) {
    const QByteArray name = button.toLatin1();
    for (std::size_t i = 0; i < kOptionReadings.size(); ++i) {
        const OptionReading& reading = kOptionReadings[i];
        if (name == reading.whenSet || name == reading.otherwise) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void KeptSettings::clicked(const QString& button) {
    const int reading = readingOf(button);
    if (reading < 0) return;
    const OptionReading& r = kOptionReadings[static_cast<std::size_t>(reading)];
    chosen_[static_cast<std::size_t>(reading)] =
        button == QLatin1String(r.whenSet) ? r.whenSet : r.otherwise;
}

bool KeptSettings::empty() const {
    return std::all_of(chosen_.begin(), chosen_.end(), [](const char* b) { return !b; });
}

QStringList KeptSettings::lost(const OptionByteValues& held) const {
    QStringList buttons;
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        const char* chosen = chosen_[i];
        if (chosen && selectedButton(kOptionReadings[i], held).name != std::string_view(chosen))
            buttons << QLatin1String(chosen);
    }
    return buttons;
}

QString KeptSettings::heldCaption(const QString& button, const OptionByteValues& held) {
    const int reading = readingOf(button);
    if (reading < 0) return {};
    return QLatin1String(
        selectedButton(kOptionReadings[static_cast<std::size_t>(reading)], held).caption);
}

}  // namespace korv
