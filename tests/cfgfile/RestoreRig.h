/*
 * Joins a ConfigFiles object to a simulated radio, with lambdas in place of the dialog and window
 * code it calls. A test queues paths in choices, runs an operation on files, then checks what the
 * lambdas recorded and what the radio now holds. The free functions support those checks: they
 * turn an EEPROM into hex text, write and read files, and pick block writes out of the traffic to
 * the radio.
 */
#pragma once
// Saving and restoring against a simulated radio in virtual time: the file
// choices are scripted, the re-read is a plain dump, and the per-channel
// recomputation and the progress bar are recorded.

#include "ConfigFiles.h"
#include "ImageOf.h"
#include "SimRadio.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace korv::testing {

// Each byte becomes two hex characters, so byte 39 starts at character 78; tests that patch an
// image use 2 * offset.
inline QString imageOf(const sim::Eeprom& eeprom) {
    return QString::fromStdString(sim::toHex(eeprom.data(), eeprom.size()));
}

inline QString imageOf(sim::SampleUnit unit) {
    return imageOf(sim::sampleImage(unit));
}

// A file that cannot be opened gives the same empty result as an empty file.
inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only, so the calling test carries on after a failure.
inline void putFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// One EEPROM block write as it went down the line.
struct BlockWrite {
    int address;
    int count;
    QString data;  // the 16 data characters of the message
    bool operator==(const BlockWrite&) const = default;
};

inline std::vector<BlockWrite> blockWritesIn(const QString& written) {
    static const QRegularExpression message(
        QStringLiteral("\\*020063([0-9A-F]{2})([0-9A-F]{4})00A55A([0-9A-F]{16})80\\r"));
    std::vector<BlockWrite> writes;
    for (const auto& match : message.globalMatch(written)) {
        // The message carries the count before the address, so the captures are swapped here: "03"
        // then "0056" gives address 86, count 3.
        writes.push_back({match.captured(2).toInt(nullptr, 16),
                          match.captured(1).toInt(nullptr, 16), match.captured(3)});
    }
    return writes;
}

struct RestoreRig {
    explicit RestoreRig(sim::SampleUnit unit, sim::Faults faults = {})
        : radio(unit, faults),
          files(ConfigFileServices{
              .session = radio.session,
              .link = radio.link,
              .memory = radio.memory,
              .prompts = radio.prompts,
              .dataFolder = folder.path(),
              .chooseFile =
                  [this](const QString& caption, const QString& filter) {
                      captions << caption;
                      filters << filter;
                      // The hook runs before the answer is taken, so it can still change choices.
                      if (onChoose) onChoose();
                      return choices.isEmpty() ? QString() : choices.takeFirst();
                  },
              .rereadRadio =
                  [this] {
                      ++rereads;
                      const BusyScope busy(radio.session);
                      radio.memory.ReadEepromImage();
                  },
              .interpChnlValues =
                  [this](ChannelQuantity quantity) { selectors.push_back(quantity); },
              .showSelectedPage = {},
              .now = [] { return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)); },
          }) {
        files.showProgress = [this](bool shown) { progressShown.push_back(shown); };
        files.setProgress = [this](double value) { progress.push_back(value); };
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    QString backupFolder() const { return folder.filePath(QStringLiteral("backups")); }

    QTemporaryDir folder;
    SimRadio radio;
    QStringList choices;  // the answers of the file dialog, in order
    std::function<void()> onChoose;
    QStringList captions;
    QStringList filters;
    int rereads = 0;
    std::vector<ChannelQuantity> selectors;
    std::vector<bool> progressShown;
    std::vector<double> progress;
    // Declared last, so it is built after the folder and radio its services use and destroyed
    // before them.
    ConfigFiles files;
};

}  // namespace korv::testing
