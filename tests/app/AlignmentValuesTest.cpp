// Changing alignment values by slider, by box and in the per-channel grid:
// what the simulated radio holds afterwards. And input that must write
// nothing: keys queued while an exchange runs, a wheel passing over the
// channel list, value controls without the slider library.

#include "AlignmentPage.h"
#include "AlignmentTable.h"
#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "ChannelList.h"
#include "Program.h"
#include "RadioDecoding.h"
#include "TabForm.h"

#include <QtTest/qtestspontaneevent.h>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

using namespace korv;
using namespace korv::testing;

namespace {

struct ValuesFixture : ReadWindow {
    QWidget* slider(int n) { return main->findChild<QWidget*>(QStringLiteral("RampBar%1").arg(n)); }
    QLineEdit* box(const QString& name) { return main->findChild<QLineEdit*>(name); }
    // The user moves slider n to `value` (the slider raises Change at the end).
    void moveSlider(int n, int value) {
        slider(n)->setProperty("Value", value);
        QMetaObject::invokeMethod(slider(n), "Change");
    }
    // Only the page in front takes the keyboard: show the control's page.
    void showPageOf(QWidget* control) {
        for (int i = 0; i < TabForm::kPageCount; ++i)
            if (main->page(i)->isAncestorOf(control)) main->bringPageToFront(i);
    }
    void enter(const QString& name, const QString& text) {
        QLineEdit* target = box(name);
        showPageOf(target);
        target->setFocus();
        target->setText(text);
        QTest::keyClick(target, Qt::Key_Return);
    }
    QString eeprom(int offset, int count) const {
        return QString::fromStdString(
            sim::toHex(app.radio.firmware.eeprom().data() + offset, count));
    }
    int ram(int address) const { return app.radio.firmware.ram()[address]; }
    QLabel* label(const QString& name) { return main->findChild<QLabel*>(name); }
};

// A key as the window system queues it: it waits until events are let run.
void queueKey(QWidget* target, Qt::Key key, bool autoRepeat = false) {
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat));
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat));
}

// A wheel turn from the mouse (spontaneous, as Qt gives the focus for it).
void turnWheel(QWidget* target, int notches) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}

// The numbers of the alignment table's sliders (RampBarN) or boxes (TextN).
std::set<int> numbersOfTheTable(int AlignmentValue::*number) {
    std::set<int> numbers;
    for (const AlignmentValue& value : alignmentValues()) numbers.insert(value.*number);
    return numbers;
}

}  // namespace

// Every slider against the radio's memory map, written out here rather than
// taken from the product's table: the EEPROM field, the one or two live RAM
// bytes and the alignment flag (bit 7 of RAM 208). The live bytes start at a
// value no case writes, so a write to the wrong address or a dropped write
// shows; the other live bytes must stay as they were.
TEST(AlignmentValues, SlidersWriteTheirStoredBytes) {
    struct Case {
        int slider, value, offset, copies, stored, ramA, ramB;
        bool flag;
    };
    const Case cases[] = {
        {4, 20, 270, 8, 0x14, 137, 160, true},   // Aux In (TX) Gain
        {11, 21, 278, 8, 0x15, 136, 159, true},  // Aux Out (RX) Gain
        {12, 22, 286, 8, 0x16, 135, 158, true},  // Audio PA Gain
        {13, 200, 318, 8, 0xC8, 143, 0, false},  // Carrier Detect On
        {14, 10, 310, 8, 0x0A, 142, 0, false},   // Carrier Detect Off
        {1, -31, 230, 8, 0x3F, 133, 156, true},  // TX Frequency Trim: 32 - v
        {1, 32, 230, 8, 0x00, 133, 156, true},   //
        {8, -5, 238, 8, 0x25, 134, 157, true},   // RX Frequency Trim: 32 - v
        {3, 40, 31, 1, 0x28, 138, 161, true},    // lower edge deviation
        {6, 41, 33, 1, 0x29, 138, 161, true},    // upper edge deviation
        {9, -31, 28, 1, 0x00, 132, 155, true},   // lower edge balance: v + 31
        {9, 32, 28, 1, 0x3F, 132, 155, true},    //
        {7, 5, 30, 1, 0x24, 132, 155, true},     // upper edge balance: v + 31
        {5, 3, 337, 1, 0x03, 141, 0, false},     // TX low power
        {10, 9, 338, 1, 0x09, 140, 0, false},    // TX high power
    };
    std::set<int> covered;
    for (const Case& c : cases) covered.insert(c.slider);
    ASSERT_EQ(covered, numbersOfTheTable(&AlignmentValue::slider))
        << "a case for every slider of the alignment table";
    constexpr std::uint8_t kUntouched = 0x55;
    const auto isLiveByte = [](int address) {
        return (address >= 132 && address <= 143) || (address >= 155 && address <= 161);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "RampBar" << c.slider << " = " << c.value);
        ValuesFixture f;
        for (int address = 132; address <= 161; ++address)
            if (isLiveByte(address)) f.app.radio.firmware.ram()[address] = kUntouched;
        f.app.radio.firmware.ram()[208] = 0;
        const sim::Eeprom before = f.app.radio.firmware.eeprom();
        for (int copy = 0; copy < c.copies; ++copy)  // else a dropped write could pass
            ASSERT_NE(before[static_cast<std::size_t>(c.offset + copy)], c.stored);

        f.moveSlider(c.slider, c.value);

        const sim::Eeprom& eeprom = f.app.radio.firmware.eeprom();
        for (int offset = c.offset - 1; offset <= c.offset + c.copies; ++offset) {
            const bool inField = offset >= c.offset && offset < c.offset + c.copies;
            EXPECT_EQ(eeprom[static_cast<std::size_t>(offset)],
                      inField ? c.stored : before[static_cast<std::size_t>(offset)])
                << "EEPROM " << offset;
        }
        for (int address = 132; address <= 161; ++address) {
            if (!isLiveByte(address)) continue;
            const bool written = address == c.ramA || address == c.ramB;
            EXPECT_EQ(f.ram(address), written ? c.stored : kUntouched) << "RAM " << address;
        }
        EXPECT_EQ(f.ram(208), c.flag ? 0x80 : 0x00);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

// The order on the line where it matters to the radio. A power slider sets
// the live byte before the EEPROM byte. A band-edge or power box writes its
// EEPROM byte and the recomputed channels while the slider still shows the
// old value, and only then moves the slider and writes the live bytes.
TEST(AlignmentValues, PowerAndBandEdgeWritesComeInTheirOrder) {
    struct SliderCase {
        int slider, value;
        const char *liveWrite, *eepromWrite;
    };
    const SliderCase sliderCases[] = {
        {5, 3, "*02008D03\r", "*020063010151"},   // TX low power, EEPROM 337
        {10, 9, "*02008C09\r", "*020063010152"},  // TX high power, EEPROM 338
    };
    for (const SliderCase& c : sliderCases) {
        SCOPED_TRACE(c.slider);
        ValuesFixture f;
        f.moveSlider(c.slider, c.value);
        const QString sent = f.app.radio.written();
        const qsizetype live = sent.indexOf(QLatin1String(c.liveWrite));
        const qsizetype eeprom = sent.indexOf(QLatin1String(c.eepromWrite));
        ASSERT_GE(live, 0);
        ASSERT_GE(eeprom, 0);
        EXPECT_LT(live, eeprom);
    }

    struct BoxCase {
        int entry;  // the alignment channel that enables the box, or -1
        const char* box;
        int slider;
        const char* typed;
        int typedValue;
        const char* liveWrite;
    };
    const BoxCase boxCases[] = {
        {-1, "Text5", 5, "3", 3, "*02008D03\r"},
        {-1, "Text10", 10, "9", 9, "*02008C09\r"},
        {AlignmentPage::kLowerEdgeEntry, "Text3", 3, "40", 40, "*02008A28\r"},
        {AlignmentPage::kLowerEdgeEntry, "Text9", 9, "-5", -5, "*0200841A\r"},
        {AlignmentPage::kUpperEdgeEntry, "Text6", 6, "41", 41, "*02008A29\r"},
        {AlignmentPage::kUpperEdgeEntry, "Text7", 7, "5", 5, "*02008424\r"},
    };
    for (const BoxCase& c : boxCases) {
        SCOPED_TRACE(c.box);
        ValuesFixture f;
        if (c.entry >= 0) f.main->workbench().selectEntry(c.entry);
        const int oldValue = f.slider(c.slider)->property("Value").toInt();
        ASSERT_NE(oldValue, c.typedValue);
        QList<int> sliderAtEepromWrites;
        qsizetype lastEepromWrite = -1;
        f.app.radio.memory.eepromWritten = [&](int, const QByteArray&) {
            sliderAtEepromWrites.append(f.slider(c.slider)->property("Value").toInt());
            lastEepromWrite = f.app.radio.written().size();
        };
        f.app.radio.clearWritten();

        f.enter(QLatin1String(c.box), QLatin1String(c.typed));

        // The value's own byte, then the eight channels' bytes.
        EXPECT_EQ(sliderAtEepromWrites, QList<int>({oldValue, oldValue}));
        EXPECT_EQ(f.slider(c.slider)->property("Value").toInt(), c.typedValue);
        EXPECT_GE(f.app.radio.written().lastIndexOf(QLatin1String(c.liveWrite)), lastEepromWrite);
        f.app.radio.memory.eepromWritten = nullptr;
    }
}

TEST(AlignmentValues, BoxEntriesAreCheckedAndRounded) {
    ValuesFixture f;
    const QString before = f.eeprom(270, 8);
    f.enter(QStringLiteral("Text4"), QStringLiteral("70"));  // outside 0..63
    // The sample unit's aux in gain again, selected.
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->text(), QStringLiteral("32"));
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->selectedText(), QStringLiteral("32"));
    f.enter(QStringLiteral("Text4"), QStringLiteral("abc"));
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->text(), QStringLiteral("abc"));
    EXPECT_EQ(f.eeprom(270, 8), before);
    EXPECT_TRUE(f.app.radio.written().isEmpty());

    f.enter(QStringLiteral("Text4"), QStringLiteral("20.5"));
    EXPECT_EQ(f.slider(4)->property("Value").toInt(), 20);
    EXPECT_EQ(f.eeprom(270, 8), QStringLiteral("14").repeated(8));
    EXPECT_EQ(f.ram(137), 0x14);
    EXPECT_EQ(f.box(QStringLiteral("Text4"))->text(), QStringLiteral("20.5"));

    f.app.radio.clearWritten();
    f.enter(QStringLiteral("Text4"), QStringLiteral("20"));  // the slider's value again
    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*020063080")));  // EEPROM rewritten
    EXPECT_FALSE(f.app.radio.written().contains(QStringLiteral("*02008914")));  // no RAM write

    f.enter(QStringLiteral("Text1"), QStringLiteral("-5"));
    EXPECT_EQ(f.eeprom(230, 8), QStringLiteral("25").repeated(8));
    EXPECT_EQ(f.ram(133), 0x25);
    EXPECT_EQ(f.ram(156), 0x25);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

// A band power typed with more than its number ("7.5", "07") is stored
// rounded, half to even, and the grid repeats the box as typed in every
// channel of the band.
TEST(AlignmentValues, ABandPowerEntryGoesToTheChannelsAsTyped) {
    struct Case {
        const char* box;
        const char* row;  // the grid's box array
        int eeprom;       // the eight channel bytes
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"Text5", "Text17", 302, "7.5", "08"},
        {"Text10", "Text18", 294, "07", "07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ValuesFixture f;
        f.enter(QLatin1String(c.box), QLatin1String(c.typed));
        EXPECT_EQ(f.eeprom(c.eeprom, kChannelCount),
                  QString(QLatin1String(c.stored)).repeated(kChannelCount));
        int inBand = 0;
        for (int i = 0; i < kChannelCount; ++i) {
            const QString shown =
                f.box(QStringLiteral("%1(%2)").arg(QLatin1String(c.row)).arg(i))->text();
            if (shown == QLatin1String("--")) continue;
            EXPECT_EQ(shown, QLatin1String(c.typed)) << "channel " << i + 1;
            ++inBand;
        }
        EXPECT_GT(inBand, 0);
    }
}

TEST(AlignmentValues, ADragWritesOnceAtRelease) {
    ValuesFixture f;
    for (const int value : {10, 11, 12}) {
        f.slider(11)->setProperty("Value", value);
        QMetaObject::invokeMethod(f.slider(11), "Move");
    }
    EXPECT_EQ(f.box(QStringLiteral("Text11"))->text(), QStringLiteral("12"));
    EXPECT_TRUE(f.app.radio.written().isEmpty());
    QMetaObject::invokeMethod(f.slider(11), "Change");
    EXPECT_EQ(f.eeprom(278, 8), QStringLiteral("0C").repeated(8));
    EXPECT_EQ(f.app.radio.written().count(QStringLiteral("*020063")), 1);
}

// A grid entry for channel 3, with the radio on channel 3 and on channel 6:
// the channel's EEPROM byte always; the row's live bytes, then the alignment
// flag (deviation, balance) or bit 6 of RAM 153 (power), only for the channel
// in use. Expected addresses are written out here, not taken from the product.
TEST(AlignmentValues, GridEntriesWriteLiveBytesOnlyForTheChannelInUse) {
    struct Case {
        const char* box;
        const char* typed;
        int fieldStart, stored, ramA, ramB;
        const char* summary;
        bool flag, powerBit;
    };
    const Case cases[] = {
        {"Text2(2)", "40", 254, 0x28, 138, 161, "Label57(3)", true, false},   // deviation
        {"Text16(2)", "-5", 246, 0x1A, 132, 155, "Label58(3)", true, false},  // balance
        {"Text17(2)", "3", 302, 0x03, 141, 0, "Label59(3)", false, true},     // TX low power
        {"Text18(2)", "9", 294, 0x09, 140, 0, "Label60(3)", false, true},     // TX high power
    };
    constexpr int kChannel = 2;
    constexpr std::uint8_t kUntouched = 0x55;
    constexpr int kLiveBytes[] = {132, 138, 140, 141, 155, 161};
    for (const Case& c : cases) {
        for (const int inUse : {kChannel, 5}) {
            SCOPED_TRACE(::testing::Message()
                         << c.box << " = " << c.typed << ", radio on " << inUse);
            const bool live = inUse == kChannel;
            ValuesFixture f;
            sim::Ram& ram = f.app.radio.firmware.ram();
            ram[88] = static_cast<std::uint8_t>(inUse);
            for (const int address : kLiveBytes)
                ram[static_cast<std::size_t>(address)] = kUntouched;
            ram[208] = 0;
            ram[153] = 0;
            const sim::Eeprom before = f.app.radio.firmware.eeprom();
            ASSERT_NE(before[static_cast<std::size_t>(c.fieldStart + kChannel)], c.stored);

            f.enter(QLatin1String(c.box), QLatin1String(c.typed));

            const sim::Eeprom& eeprom = f.app.radio.firmware.eeprom();
            for (int channel = 0; channel < kChannels; ++channel) {
                const auto offset = static_cast<std::size_t>(c.fieldStart) + channel;
                EXPECT_EQ(eeprom[offset], channel == kChannel ? c.stored : before[offset])
                    << "EEPROM " << offset;
            }
            for (const int address : kLiveBytes) {
                const bool written = live && (address == c.ramA || address == c.ramB);
                EXPECT_EQ(f.ram(address), written ? c.stored : kUntouched) << "RAM " << address;
            }
            EXPECT_EQ(f.ram(208), live && c.flag ? 0x80 : 0x00);
            if (live) {
                EXPECT_EQ(f.ram(153) & 0x40, c.powerBit ? 0x40 : 0x00);
            }
            EXPECT_EQ(f.label(QLatin1String(c.summary))->text(), QLatin1String(c.typed));
            EXPECT_FALSE(f.app.radio.session.Busy());
        }
    }
    ValuesFixture f;
    const QString before = f.eeprom(302, 8);
    const QString shown = f.box(QStringLiteral("Text17(1)"))->text();
    f.enter(QStringLiteral("Text17(1)"), QStringLiteral("16"));  // above 15
    EXPECT_EQ(f.eeprom(302, 8), before);
    f.box(QStringLiteral("Text2(0)"))->setFocus();
    EXPECT_EQ(f.box(QStringLiteral("Text17(1)"))->text(), shown);
}

TEST(AlignmentValues, EnterTwiceInTheReceiveTrimLeavesTheWindowsUsable) {
    ValuesFixture f;
    f.enter(QStringLiteral("Text8"), QStringLiteral("3"));
    EXPECT_FALSE(f.app.radio.session.Busy());
    EXPECT_TRUE(f.main->workbench().RxTrimLive);
    f.enter(QStringLiteral("Text8"), QStringLiteral("4"));
    EXPECT_FALSE(f.app.radio.session.Busy());
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_EQ(f.eeprom(238, 8), QStringLiteral("1C").repeated(8));  // 32 - 4
}

TEST(AlignmentValues, TheReceiveTrimKeepsTheFocusAndLeavingItEndsTheLiveTest) {
    ValuesFixture f;
    f.enter(QStringLiteral("Text8"), QStringLiteral("5"));
    EXPECT_TRUE(f.box(QStringLiteral("Text8"))->hasFocus());  // the exchange's lock did not take it
    EXPECT_TRUE(f.main->workbench().RxTrimLive);
    EXPECT_EQ(f.ram(153) & 0x10, 0x10);
    f.box(QStringLiteral("Text4"))->setFocus();
    EXPECT_FALSE(f.main->workbench().RxTrimLive);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

TEST(AlignmentValues, AHeldArrowKeyOnASliderLeavesEepromRamAndBoxEqual) {
    ValuesFixture f;
    f.app.radio.clock.setDeliversQtEvents(true);
    QWidget* trim = f.slider(1);  // TX Frequency Trim: EEPROM 230-237, RAM 133 and 156
    // Box, slider, Summary, EEPROM and RAM all hold `expected`.
    const auto expectAllAt = [&](int expected) {
        const std::string shown = std::to_string(expected);
        EXPECT_EQ(f.box(QStringLiteral("Text1"))->text().toStdString(), shown);
        EXPECT_EQ(trim->property("Value").toInt(), expected);
        EXPECT_EQ(f.label(QStringLiteral("Label52(1)"))->text().toStdString(), shown);
        const int stored = 32 - expected;
        for (int copy = 0; copy < 8; ++copy)
            EXPECT_EQ(f.app.radio.firmware.eeprom()[static_cast<std::size_t>(230 + copy)], stored);
        EXPECT_EQ(f.ram(133), stored);
        EXPECT_EQ(f.ram(156), stored);
    };
    trim->setFocus();
    ASSERT_TRUE(trim->hasFocus());
    const int start = trim->property("Value").toInt();
    // The key's repeats arrive while the first press is being written.
    for (int i = 0; i < 4; ++i) queueKey(trim, Qt::Key_Left, true);
    QTest::keyClick(trim, Qt::Key_Left);
    QCoreApplication::processEvents();
    expectAllAt(start - 1);

    QTest::keyClick(trim, Qt::Key_Left);  // the keyboard still works afterwards
    expectAllAt(start - 2);
    EXPECT_TRUE(trim->hasFocus());
    EXPECT_FALSE(f.app.radio.session.Busy());
}

TEST(AlignmentValues, InputQueuedWhileAnExchangeRunsWritesNothing) {
    ValuesFixture f;
    f.app.radio.clock.setDeliversQtEvents(true);
    auto* list = f.main->findChild<ChannelList*>(QStringLiteral("Combo1"));
    auto* mute = f.main->findChild<QRadioButton*>(QStringLiteral("Option2"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(mute, nullptr);
    f.main->findChild<QRadioButton*>(QStringLiteral("Option13"))->click();  // timeout on
    QLineEdit* timeout = f.box(QStringLiteral("Text15"));
    ASSERT_TRUE(timeout->isEnabled());
    timeout->setText(QStringLiteral("30"));
    f.box(QStringLiteral("Text8"))->setText(QStringLiteral("3"));
    f.box(QStringLiteral("Text2(2)"))->setText(QStringLiteral("40"));
    const int timeoutSeconds = f.ram(98);
    const int listed = list->currentIndex();
    const bool muted = mute->isChecked();
    const sim::Eeprom eepromBefore = f.app.radio.firmware.eeprom();
    const int micBits = f.ram(0x50) & 0x10;

    // Every kind of control that writes gets a key that would make it write.
    queueKey(f.slider(11), Qt::Key_Right);
    queueKey(f.box(QStringLiteral("Text8")), Qt::Key_Return);
    queueKey(f.box(QStringLiteral("Text2(2)")), Qt::Key_Return);
    queueKey(list, Qt::Key_Down);
    queueKey(mute, Qt::Key_Space);
    queueKey(timeout, Qt::Key_Return);
    f.moveSlider(4, 20);  // the running exchange
    QCoreApplication::processEvents();

    EXPECT_EQ(f.eeprom(270, 8), QStringLiteral("14").repeated(8));  // the slider's own write
    const sim::Eeprom& eeprom = f.app.radio.firmware.eeprom();
    // Slider 11, Text8, channel 3's deviation, the timeout.
    for (const int offset : {278, 238, 256, 326}) {
        EXPECT_EQ(eeprom[static_cast<std::size_t>(offset)],
                  eepromBefore[static_cast<std::size_t>(offset)])
            << offset;
    }
    EXPECT_FALSE(f.main->workbench().RxTrimLive);
    EXPECT_EQ(list->currentIndex(), listed);
    EXPECT_EQ(mute->isChecked(), muted);
    EXPECT_EQ(f.ram(0x50) & 0x10, micBits);
    EXPECT_EQ(f.ram(98), timeoutSeconds);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

TEST(AlignmentValues, AWheelTurnsTheChannelListAndTheTabsOnlyWhenTheyHaveTheFocus) {
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused);
        ValuesFixture f;
        auto* list = f.main->findChild<ChannelList*>(QStringLiteral("Combo1"));
        f.main->workbench().selectEntry(AlignmentWorkbench::kHardwareEntry);
        f.app.radio.clearWritten();
        const sim::Ram ramBefore = f.app.radio.firmware.ram();
        if (focused) {
            list->setFocus();
        } else {
            f.box(QStringLiteral("Text4"))->setFocus();
        }
        turnWheel(list, 1);  // towards "Lower Edge": the band-edge words go live
        if (focused) {
            EXPECT_EQ(list->currentIndex(), AlignmentPage::kLowerEdgeEntry);
            EXPECT_NE(f.app.radio.firmware.ram(), ramBefore);
        } else {
            EXPECT_EQ(list->currentIndex(), AlignmentWorkbench::kHardwareEntry);
            EXPECT_FALSE(list->hasFocus());
            EXPECT_TRUE(f.app.radio.written().isEmpty());
            EXPECT_EQ(f.app.radio.firmware.ram(), ramBefore);
        }

        // The tab strip: leaving the Alignment page hands the radio back.
        QTabBar* tabs = f.main->tabStrip();
        const int page = tabs->currentIndex();
        if (focused) {
            tabs->setFocus();
        } else {
            f.box(QStringLiteral("Text4"))->setFocus();
        }
        turnWheel(tabs, 1);
        EXPECT_EQ(tabs->currentIndex(), focused ? page + 1 : page);
        EXPECT_EQ(f.main->pageInFront(), focused ? page + 1 : page);
    }
}

TEST(AlignmentValues, WithoutTheSliderLibraryTheValuesAreShownButNotWritten) {
    QTemporaryDir noLibrary;
    AppFixture app(sim::SampleUnit::Vhf, noLibrary.path());
    Program program(app.context);
    program.start(false);
    program.programRadio();
    TabForm* main = program.mainWindow();
    ASSERT_NE(main, nullptr);
    app.radio.clearWritten();

    auto* note = main->findChild<QLabel*>(QStringLiteral("SliderLibraryNote"));
    ASSERT_NE(note, nullptr);
    main->bringPageToFront(2);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("could not be loaded")));
    EXPECT_TRUE(note->text().contains(app.folder.filePath(QStringLiteral("components.ini"))));
    EXPECT_TRUE(
        note->text().contains(QDir(noLibrary.path()).filePath(QStringLiteral("libRampSlide.so"))));

    // The sample unit's values, as its description gives them (box, text).
    const std::pair<int, const char*> shown[] = {
        {1, "2"},   {8, "-3"},  {3, "30"},   {9, "-4"},   {6, "36"}, {7, "6"},   {4, "32"},
        {11, "28"}, {12, "40"}, {13, "120"}, {14, "100"}, {5, "4"},  {10, "12"},
    };
    std::set<int> covered;
    for (const auto& entry : shown) covered.insert(entry.first);
    ASSERT_EQ(covered, numbersOfTheTable(&AlignmentValue::box))
        << "a value for every box of the alignment table";
    const sim::Eeprom before = app.radio.firmware.eeprom();
    for (const auto& [number, text] : shown) {
        SCOPED_TRACE(number);
        auto* box = main->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(
            main->findChild<QWidget*>(QStringLiteral("RampBar%1").arg(number))->isEnabled());
        EXPECT_EQ(box->text(), QLatin1String(text));
    }
    // Choosing a band edge enables its frame, but not its boxes.
    main->workbench().selectEntry(AlignmentPage::kLowerEdgeEntry);
    EXPECT_TRUE(main->findChild<QWidget*>(QStringLiteral("Frame29"))->isEnabled());
    EXPECT_FALSE(main->findChild<QLineEdit*>(QStringLiteral("Text3"))->isEnabled());
    auto* edgeBox = main->findChild<QLineEdit*>(QStringLiteral("Text3"));
    edgeBox->setText(QStringLiteral("40"));
    QTest::keyClick(edgeBox, Qt::Key_Return);
    EXPECT_EQ(app.radio.firmware.eeprom(), before);

    // The rest of the page works: a grid entry is written.
    auto* grid = main->findChild<QLineEdit*>(QStringLiteral("Text2(2)"));
    grid->setFocus();
    grid->setText(QStringLiteral("40"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(app.radio.firmware.eeprom()[256], 40);
    EXPECT_FALSE(app.radio.session.Busy());
}
