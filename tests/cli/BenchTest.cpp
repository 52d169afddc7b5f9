// Ten radios on one bench, programmed at once from one installation: eight
// units, and two fresh boards that share a serial. Every command names the
// backup it wrote itself, in its text, its --json and the programming
// record, and every backup holds its own unit as it was.

#include "CliRun.h"
#include "ConfigFileFormat.h"
#include "ImageFile.h"
#include "SampleImages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

using korv::testing::cliEnvironment;
using korv::testing::cliProgram;
using korv::testing::namedBackup;

namespace {

constexpr int kUnits = 10;
constexpr int kSerialLastByte = 43;  // of the five BCD bytes from offset 39
constexpr int kUnusedByte = 50;      // neither decoded nor restored: tells two units apart

QString hexOf(const sim::Eeprom& eeprom) {
    return QString::fromStdString(sim::toHex(eeprom.data(), eeprom.size()));
}

struct Unit {
    QString ports;  // its own ports folder: com1 is its pseudo-terminal
    QString imageFile;
    sim::Eeprom before{};
    std::unique_ptr<QProcess> sim = std::make_unique<QProcess>();
    std::unique_ptr<QProcess> cli = std::make_unique<QProcess>();
};

TEST(CliBench, EveryCommandOfManyAtOnceNamesItsOwnBackup) {
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.json"));
    {
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"channels": {"2": {"tx": "150.0125"}}, "txTimeoutSeconds": 30})");
    }
    const QString shopFile = dir.filePath(QStringLiteral("shop.cfg"));
    ASSERT_TRUE(
        korv::writeImageFile(shopFile, hexOf(sim::sampleImage(sim::SampleUnit::Vhf))).isEmpty());

    std::array<Unit, kUnits> units;
    for (int k = 0; k < kUnits; ++k) {
        Unit& unit = units[static_cast<std::size_t>(k)];
        unit.before = sim::sampleImage(sim::SampleUnit::Vhf);
        // Units 8 and 9 are two boards with one serial.
        unit.before[kSerialLastByte] = static_cast<std::uint8_t>(k < 8 ? 0x50 + k : 0x99);
        unit.before[kUnusedByte] = static_cast<std::uint8_t>(k);
        unit.ports = dir.filePath(QStringLiteral("unit%1").arg(k));
        unit.imageFile = dir.filePath(QStringLiteral("unit%1.img").arg(k));
        std::string error;
        ASSERT_TRUE(sim::saveImage(unit.imageFile.toStdString(), unit.before, &error)) << error;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVQPSW_PORTS"), unit.ports);
        unit.sim->setProcessEnvironment(env);
        unit.sim->start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv-radio-sim"),
                        {QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--image"),
                         unit.imageFile});
        ASSERT_TRUE(unit.sim->waitForStarted(5000));
    }
    for (Unit& unit : units) {
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(unit.ports + QStringLiteral("/com1")) && !deadline.hasExpired())
            QThread::msleep(10);
    }

    // All at once: the even units restore the shop's file, the odd ones apply a plan.
    for (int k = 0; k < kUnits; ++k) {
        Unit& unit = units[static_cast<std::size_t>(k)];
        unit.cli->setProcessEnvironment(cliEnvironment(unit.ports));
        const QStringList command = k % 2 == 0 ? QStringList{QStringLiteral("restore"), shopFile}
                                               : QStringList{QStringLiteral("apply"), plan};
        unit.cli->start(cliProgram(),
                        QStringList{QStringLiteral("--json"), QStringLiteral("--port"),
                                    unit.ports + QStringLiteral("/com1")} +
                            command);
    }
    std::array<QString, kUnits> backups;
    for (int k = 0; k < kUnits; ++k) {
        SCOPED_TRACE(k);
        Unit& unit = units[static_cast<std::size_t>(k)];
        ASSERT_TRUE(unit.cli->waitForFinished(120000));
        const QString err = QString::fromUtf8(unit.cli->readAllStandardError());
        const QJsonObject json =
            QJsonDocument::fromJson(unit.cli->readAllStandardOutput()).object();
        EXPECT_EQ(unit.cli->exitCode(), 0) << err.toStdString();
        const QString backup = json.value(QStringLiteral("backup")).toString();
        EXPECT_EQ(namedBackup(err), backup) << err.toStdString();
        backups[static_cast<std::size_t>(k)] = backup;
        const korv::ImageFileRead kept = korv::readImageFile(backup);
        ASSERT_TRUE(kept.ok()) << backup.toStdString() << ": " << kept.problem.toStdString();
        EXPECT_EQ(kept.image, hexOf(unit.before)) << "the backup of unit " << k;
    }
    EXPECT_EQ(std::set<QString>(backups.begin(), backups.end()).size(),
              static_cast<std::size_t>(kUnits));

    // The record of each unit names the backups its own commands wrote: one
    // for unit 0, two for the pair that shares a serial.
    const auto recordedBackups = [&](const char* serial) {
        QProcess history;
        history.setProcessEnvironment(cliEnvironment(dir.path()));
        history.start(cliProgram(),
                      {QStringLiteral("history"), QLatin1String(serial), QStringLiteral("--json")});
        EXPECT_TRUE(history.waitForFinished(30000));
        std::set<QString> named;
        for (const QJsonValue& record :
             QJsonDocument::fromJson(history.readAllStandardOutput()).array())
            named.insert(record.toObject().value(QStringLiteral("backup")).toString());
        return named;
    };
    EXPECT_EQ(recordedBackups("2403150150"), std::set<QString>{backups[0]});
    EXPECT_EQ(recordedBackups("2403150199"), (std::set<QString>{backups[8], backups[9]}));

    for (Unit& unit : units) {
        unit.sim->terminate();
        unit.sim->waitForFinished(5000);
    }
}

}  // namespace
