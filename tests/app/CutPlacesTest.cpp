// A change in the main window cut off at a chosen point: the note the user
// reads and the record the unit keeps name every EEPROM offset and RAM
// address the radio received, as its own log shows them, and nothing else;
// the record keeps the value the technician was setting.

#include "AppFixture.h"
#include "ConfigHome.h"
#include "ProgrammingHistory.h"
#include "SerialLink.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace korv;
using namespace korv::testing;

namespace {

enum class Change { AudioPaGainStep, TxFrequency, SettingClick };
enum class Cut { WindowClosed, PowerOff, PortPulled };

// The EEPROM offsets and RAM addresses of some writes.
struct Places {
    std::set<int> eeprom;
    std::set<int> ram;
    bool operator==(const Places&) const = default;
};

void PrintTo(const Places& places, std::ostream* out) {
    const auto print = [out](const std::set<int>& set) {
        for (const int place : set) *out << ' ' << place;
    };
    *out << "EEPROM";
    print(places.eeprom);
    *out << "; RAM";
    print(places.ram);
}

Places unite(const Places& a, const Places& b) {
    Places all = a;
    all.eeprom.insert(b.eeprom.begin(), b.eeprom.end());
    all.ram.insert(b.ram.begin(), b.ram.end());
    return all;
}

// "86-88, 337" as its numbers.
std::set<int> runsOf(const QString& runs) {
    std::set<int> numbers;
    static const QRegularExpression run(QStringLiteral("(\\d+)(?:-(\\d+))?"));
    for (auto it = run.globalMatch(runs); it.hasNext();) {
        const auto match = it.next();
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        for (int number = first; number <= last; ++number) numbers.insert(number);
    }
    return numbers;
}

// The places a note's paragraph starting with `label` names:
// "EEPROM offsets 286-293; RAM addresses 135".
Places namedAfter(const QString& note, const QString& label) {
    Places places;
    for (const QString& paragraph : note.split(QStringLiteral("\n\n"))) {
        if (!paragraph.startsWith(label)) continue;
        QString rest = paragraph.mid(label.size());
        rest.chop(1);  // the full stop
        for (const QString& part : rest.split(QStringLiteral("; "))) {
            if (part.startsWith(QStringLiteral("EEPROM offsets "))) {
                places.eeprom.merge(runsOf(part.mid(15)));
            } else if (part.startsWith(QStringLiteral("RAM addresses "))) {
                places.ram.merge(runsOf(part.mid(14)));
            } else {
                ADD_FAILURE() << "not a place: " << part.toStdString();
            }
        }
    }
    return places;
}

const QString kWritten = QStringLiteral("Written into the radio's memory: ");
const QString kUnsure =
    QStringLiteral("Sent, but not confirmed by the radio, which may or may not hold them: ");

bool within(const Places& part, const Places& whole) {
    return std::includes(whole.eeprom.begin(), whole.eeprom.end(), part.eeprom.begin(),
                         part.eeprom.end()) &&
           std::includes(whole.ram.begin(), whole.ram.end(), part.ram.begin(), part.ram.end());
}

// The places of every write the program sent, whatever became of it: the
// RAM writes and the EEPROM write blocks of the traffic.
Places sentIn(const QByteArray& traffic) {
    static const QRegularExpression write(QStringLiteral("\\*02([0-9A-F]{4})([0-9A-F]*)\r"));
    static const QRegularExpression eepromBlock(
        QStringLiteral("^([0-9A-F]{2})([0-9A-F]{4})00[0-9A-F]{4}[0-9A-F]{16}80$"));
    Places sent;
    for (auto it = write.globalMatch(QString::fromLatin1(traffic)); it.hasNext();) {
        const auto m = it.next();
        const int address = m.captured(1).toInt(nullptr, 16);
        const QString bytes = m.captured(2);
        if (address == 0x63) {
            // The command block: only a write request puts bytes into the EEPROM.
            if (const auto block = eepromBlock.match(bytes); block.hasMatch()) {
                const int first = block.captured(2).toInt(nullptr, 16);
                for (int i = 0; i < block.captured(1).toInt(nullptr, 16); ++i)
                    sent.eeprom.insert(first + i);
            }
        } else if (address != 0x66) {  // not the dump request
            for (int i = 0; i < bytes.size() / 2; ++i) sent.ram.insert(address + i);
        }
    }
    return sent;
}

std::set<int> numbersOf(const QJsonObject& entry, const char* field) {
    std::set<int> numbers;
    for (const QJsonValue number : entry.value(QLatin1String(field)).toArray())
        numbers.insert(number.toInt());
    return numbers;
}

struct CutPlacesFixture {
    ConfigHome home;  // the programming record goes here
    ReadWindow window;
    // What the radio took, by its own log, and what the program sent, until
    // the program ended.
    Places received;
    QByteArray traffic;
    bool ended = false;
    QStringList toldAtEnd;

    CutPlacesFixture() {
        window.app.radio.programEnd.onEnd = [this] {
            if (ended) return;
            ended = true;
            toldAtEnd = window.app.radio.prompts.messages;
            traffic = window.app.radio.device->written;
        };
    }
    sim::RadioFirmware& firmware() { return window.app.radio.firmware; }

    // Cuts at the `count`th radio log line starting with `at`.
    void cutAt(Cut cut, const std::string& at, int count) {
        static const QRegularExpression eepromWrite(
            QStringLiteral("^EEPROM write ([0-9A-F]{4}) n=(\\d+)"));
        static const QRegularExpression ramWrite(
            QStringLiteral("^write RAM ([0-9A-F]{4}) ([0-9A-F]+)$"));
        firmware().log = [this, cut, at, count, seen = 0](const std::string& line) mutable {
            if (ended) return;
            const QString text = QString::fromStdString(line);
            if (const auto m = eepromWrite.match(text); m.hasMatch()) {
                const int first = m.captured(1).toInt(nullptr, 16);
                for (int i = 0; i < m.captured(2).toInt(); ++i) received.eeprom.insert(first + i);
            } else if (const auto m = ramWrite.match(text); m.hasMatch()) {
                const int first = m.captured(1).toInt(nullptr, 16);
                for (int i = 0; i < m.captured(2).size() / 2; ++i) received.ram.insert(first + i);
            }
            if (!line.starts_with(at) || ++seen != count) return;
            switch (cut) {
                case Cut::WindowClosed:
                    window.main->close();
                    break;
                case Cut::PowerOff:
                    firmware().powerOff();
                    break;
                case Cut::PortPulled:
                    // Gone for good: the recovery finds no device to open again.
                    window.app.radio.device->unplug();
                    window.app.radio.device->present = false;
                    break;
            }
        };
    }

    // Each change starts the way the user makes it, and returns the value
    // the technician was setting.
    QString make(Change change) {
        switch (change) {
            case Change::AudioPaGainStep: {
                window.main->tabStrip()->setCurrentIndex(2);  // the warning is answered OK
                auto* gain = window.main->findChild<QWidget*>(QStringLiteral("RampBar12"));
                const int to = gain->property("Value").toInt() + 1;
                gain->setFocus();
                QTest::keyClick(gain, Qt::Key_Right);
                return QString::number(to);
            }
            case Change::TxFrequency: {
                auto* box = window.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"));
                window.main->bringPageToFront(0);
                box->setFocus();
                box->setText(QStringLiteral("151.0125"));
                QTest::keyClick(box, Qt::Key_Return);
                return QStringLiteral("151.01250");
            }
            case Change::SettingClick: {
                auto* on = window.main->findChild<QRadioButton*>(QStringLiteral("Option7"));
                auto* off = window.main->findChild<QRadioButton*>(QStringLiteral("Option8"));
                window.main->bringPageToFront(1);
                QRadioButton* other = on->isChecked() ? off : on;
                other->click();
                return other->text();
            }
        }
        return {};
    }
};

}  // namespace

TEST(CutPlaces, TheNoteAndTheRecordNameEveryPlaceTheRadioTookAndNothingElse) {
    struct Case {
        const char* name;
        Change change;
        Cut cut;
        const char* at;  // the radio's log line the cut comes at
        int count;
    };
    const Case cases[] = {
        {"a slider step, closed after its first live byte", Change::AudioPaGainStep,
         Cut::WindowClosed, "write RAM 0087", 1},
        {"a slider step, off at its first live byte", Change::AudioPaGainStep, Cut::PowerOff,
         "write RAM 0087", 1},
        {"a slider step, pulled at its EEPROM block", Change::AudioPaGainStep, Cut::PortPulled,
         "EEPROM write 011E", 1},
        {"a channel frequency, closed after its divider", Change::TxFrequency, Cut::WindowClosed,
         "EEPROM write", 1},
        {"a channel frequency, off at its control word", Change::TxFrequency, Cut::PowerOff,
         "EEPROM write", 2},
        {"a channel frequency, pulled at its control word", Change::TxFrequency, Cut::PortPulled,
         "EEPROM write", 2},
        {"a setting, closed after its option byte", Change::SettingClick, Cut::WindowClosed,
         "write RAM", 1},
        {"a setting, off at its option byte", Change::SettingClick, Cut::PowerOff, "write RAM", 1},
        {"a setting, pulled at its option byte", Change::SettingClick, Cut::PortPulled, "write RAM",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutPlacesFixture f;
        f.cutAt(c.cut, c.at, c.count);
        const QString to = f.make(c.change);
        ASSERT_TRUE(f.ended) << "the program did not end: "
                             << f.window.app.radio.prompts.messages.join(" | ").toStdString();
        ASSERT_FALSE(f.received.eeprom.empty() && f.received.ram.empty());

        // The link's note comes before its last word; the window's is the last.
        const bool linkFailed = c.cut != Cut::WindowClosed;
        ASSERT_GE(f.toldAtEnd.size(), linkFailed ? 2 : 1);
        if (linkFailed) {
            EXPECT_EQ(f.toldAtEnd.last(), SerialLink::kProgramEnding);
        }
        const QString note = f.toldAtEnd.at(f.toldAtEnd.size() - (linkFailed ? 2 : 1));
        const Places written = namedAfter(note, kWritten);
        const Places unsure = namedAfter(note, kUnsure);
        // Told as written only what the radio took; every place it took is
        // named; and nothing is named that the program did not send.
        const Places named = unite(written, unsure);
        EXPECT_TRUE(within(written, f.received)) << note.toStdString();
        EXPECT_TRUE(within(f.received, named)) << note.toStdString();
        EXPECT_TRUE(within(named, sentIn(f.traffic))) << note.toStdString();
        // A write whose bytes never went on the line is not named either.
        EXPECT_EQ(named, f.received) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("Every other EEPROM byte and RAM byte")))
            << note.toStdString();

        const auto records = readHistory().records;
        ASSERT_FALSE(records.empty());
        const ProgrammingRecord& record = records.back();
        EXPECT_TRUE(record.result.startsWith(QLatin1String("cut off")))
            << record.result.toStdString();
        ASSERT_EQ(record.entries.size(), 1);
        const QJsonObject entry = record.entries.first().toObject();
        EXPECT_EQ(entry.value(QStringLiteral("to")).toString(), to);
        // The record tells the places as the note does, in the same two classes.
        const Places confirmed{numbersOf(entry, "eepromOffsets"), numbersOf(entry, "ramAddresses")};
        const Places unconfirmed{numbersOf(entry, "unconfirmedEepromOffsets"),
                                 numbersOf(entry, "unconfirmedRamAddresses")};
        EXPECT_EQ(confirmed, written);
        EXPECT_EQ(unconfirmed, unsure);
    }
}
