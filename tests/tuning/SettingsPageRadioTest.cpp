// The Settings page connected to the simulated radio inside a small window
// that also holds the Summary labels, wired as the main window wires them:
// what a click or an entry writes, what the labels then show, and how the
// timeout box keeps its committed text.

#include "OptionSettings.h"
#include "SettingsPage.h"
#include "SimRadio.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// The Summary label that shows pair `pair`'s setting: "Label34(1)".
QString pairLabel(std::size_t pair) {
    return QStringLiteral("%1(1)").arg(QLatin1String(kOptionPairs[pair].summaryLabel));
}

// A user's click on the button's circle: a stretched button takes clicks
// only on its circle and caption.
void clickOn(QAbstractButton* button) {
    // Without a position the click would land in the middle of the button, which on a stretched
    // one can lie beyond the caption.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

struct PageFixture {
    explicit PageFixture(bool attached = true) {
        radio.programEnd.throws = false;
        auto* layout = new QVBoxLayout(&window);
        // Created without a parent; adding it to the layout below hands it to the window, which
        // then owns and deletes it.
        page = new SettingsPage;
        // As the main window does: locked while an exchange runs, and the
        // focus given back afterwards.
        radio.session.addBusyListener([this](bool busy) {
            // Disabling the window takes the focus from the timeout box. Without resumeFocus() the
            // box would count as left after each exchange.
            window.setEnabled(!busy);
            if (!busy) page->resumeFocus();
        });
        layout->addWidget(page);
        for (std::size_t pair = 0; pair < kOptionPairCount; ++pair) {
            auto* label = new QLabel(&window);
            // The name is the key by which showOnSummary finds the label, so it must match the
            // page's text exactly.
            label->setObjectName(pairLabel(pair));
            layout->addWidget(label);
        }
        // The connections below are made either way. With an unattached page, empty labels and
        // channels therefore mean that the page sent no signals.
        if (attached) page->attach(radio.session, radio.memory);
        QObject::connect(page, &SettingsPage::enableChannels3To8, &window,
                         [this](bool on) { channels << on; });
        QObject::connect(page, &SettingsPage::showOnSummary, &window,
                         [this](const QString& label, const QString& text) {
                             // The result is used without a check, so a name without a label here
                             // would crash the test.
                             window.findChild<QLabel*>(label)->setText(text);
                         });
        // Later tests count on this 10: the twin radio is given the same number of seconds.
        timeout()->setText(QStringLiteral("10"));
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in an active window, and the tests of entering and
        // leaving the box depend on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Buttons are numbered from 1, two to a pair: pair 0 has 1 and 2, pair 6 has 13 and 14.
    QRadioButton* option(int n) const { return page->option(n); }
    QLineEdit* timeout() const { return page->timeoutBox(); }
    QString label(const QString& name) const { return window.findChild<QLabel*>(name)->text(); }
    QString label(const char* name) const { return label(QLatin1String(name)); }
    QString eeprom(int offset, int count) const {
        return QString::fromStdString(sim::toHex(radio.firmware.eeprom().data() + offset, count));
    }
    // Deletes the old text as a step of its own, so that typing an empty string leaves an empty
    // box. Return is not pressed; the caller does that.
    void type(const QString& keys) {
        timeout()->setFocus();
        timeout()->selectAll();
        QTest::keyClick(timeout(), Qt::Key_Delete);
        QTest::keyClicks(timeout(), keys);
    }
    // How many times the update flags byte was written.
    qsizetype flagWrites() const { return radio.written().count(QStringLiteral("*020098")); }

    // Declared before the window and so destroyed after it: the page goes while the session and
    // memory it is attached to still exist.
    SimRadio radio;
    QWidget window;
    SettingsPage* page = nullptr;
    QList<bool> channels;
};

}  // namespace

TEST(SettingsPageRadio, AUserClickRunsOnceEvenOnTheSelectedButton) {
    PageFixture f;
    for (int n = 1; n <= SettingsPage::kOptionCount; ++n) {
        // Both buttons of a pair give the same index: 13 and 14 give 6.
        const auto pair = static_cast<std::size_t>(n - 1) / 2;
        if (pair == kTxTimeoutPair) continue;  // the timeout pair writes no flags
        SCOPED_TRACE(n);
        const QString label = pairLabel(pair);
        f.radio.clearWritten();
        clickOn(f.option(n));
        EXPECT_TRUE(f.option(n)->isChecked());
        // Clicking an unselected radio button makes Qt send both toggled and clicked. Handling
        // both would write the flags twice.
        EXPECT_EQ(f.flagWrites(), 1);
        EXPECT_EQ(f.label(label), f.option(n)->text());
        // Clicked again while selected: the setting is written again.
        f.window.findChild<QLabel*>(label)->clear();
        clickOn(f.option(n));
        // A second click on a selected button toggles nothing and sends only clicked, so the page
        // cannot rely on toggled alone.
        EXPECT_EQ(f.flagWrites(), 2);
        EXPECT_EQ(f.label(label), f.option(n)->text());
        EXPECT_TRUE(f.window.isEnabled());
    }
}

// The page's buttons stand for the settings' states: each click writes what
// putting its setting into its state writes, as a twin radio shows.
TEST(SettingsPageRadio, EachButtonPutsItsSettingIntoItsState) {
    using enum SettingState;
    using S = Setting;
    // The position is the button's number less one. Reordering the page's buttons means reordering
    // this list.
    const SettingChoice buttons[] = {
        {S::MicMute, Mute},
        {S::MicMute, Unmute},
        {S::CsnInput, HighLowPower},
        {S::CsnInput, QlnkChannels},
        {S::TxPreEmphasis, PreEmphasis},
        {S::TxPreEmphasis, Flat},
        {S::BusyChannelLockout, On},
        {S::BusyChannelLockout, Off},
        {S::Sidetone, On},
        {S::Sidetone, Off},
        {S::RxDeEmphasis, DeEmphasis},
        {S::RxDeEmphasis, Flat},
        {S::TxTimeout, On},
        {S::TxTimeout, Off},
        {S::SquelchType, Rssi},
        {S::SquelchType, Noise},
        {S::DiscriminatorCoupling, Ac},
        {S::DiscriminatorCoupling, Dc},
        {S::PttLevel, ActiveHigh},
        {S::PttLevel, ActiveLow},
        {S::DcdLevel, ActiveHigh},
        {S::DcdLevel, ActiveLow},
        {S::CtsLevel, ActiveHigh},
        {S::CtsLevel, ActiveLow},
        {S::SquelchEnable, On},
        {S::SquelchEnable, NeverMute},
    };
    static_assert(std::size(buttons) == SettingsPage::kOptionCount);
    PageFixture f;
    // Both radios start alike and go through the same sequence, so their bytes stay equal and the
    // messages can be compared with their values, not just their addresses.
    SimRadio twin;
    OptionSettings settings(twin.session, twin.memory);
    for (int n = 1; n <= SettingsPage::kOptionCount; ++n) {
        SCOPED_TRACE(n);
        const SettingChoice& chosen = buttons[n - 1];
        f.radio.clearWritten();
        twin.clearWritten();
        clickOn(f.option(n));
        if (chosen.setting == Setting::TxTimeout) {
            // The box's seconds.
            settings.setTxTimeout(chosen.state == On, 10);
        } else {
            settings.set(chosen.setting, chosen.state);
        }
        // Two empty texts would also be equal, so this makes sure that the click wrote something.
        EXPECT_FALSE(f.radio.written().isEmpty());
        EXPECT_EQ(f.radio.written(), twin.written());
    }
}

TEST(SettingsPageRadio, SelectingFromCodeWritesOnlyOnceThePagesAreFilled) {
    PageFixture f;
    f.radio.session.PagesLoading = true;
    // Goes through both buttons of each pair, ending on the even one. That leaves button 3
    // unselected for the second half of the test.
    for (int n = 1; n <= SettingsPage::kOptionCount; ++n) f.option(n)->setChecked(true);
    EXPECT_TRUE(f.radio.written().isEmpty());
    EXPECT_TRUE(f.channels.isEmpty());
    for (std::size_t pair = 0; pair < kOptionPairCount; ++pair)
        EXPECT_TRUE(f.label(pairLabel(pair)).isEmpty()) << pair;
    // Selecting the timer's buttons while loading must not put other seconds into the box either.
    EXPECT_EQ(f.timeout()->text(), QStringLiteral("10"));

    // Outside loading, a selection from code counts as a click.
    f.radio.session.PagesLoading = false;
    // Works only because button 3 is not selected now: setChecked() on a checked button sends no
    // signal.
    f.option(3)->setChecked(true);
    EXPECT_EQ(f.flagWrites(), 1);
    EXPECT_EQ(f.channels, QList<bool>{true});
    EXPECT_EQ(f.label("Label40(1)"), QStringLiteral("High/Low Power"));
}

TEST(SettingsPageRadio, TheCsnPairSwitchesChannelsThreeToEight) {
    PageFixture f;
    // The clicks alternate, so each one changes the selection. Button 4, QLNK, switches the
    // channels off and button 3 switches them on.
    f.option(4)->click();
    f.option(3)->click();
    f.option(4)->click();
    EXPECT_EQ(f.channels, (QList<bool>{false, true, false}));
    EXPECT_EQ(f.label("Label40(1)"), QStringLiteral("QLNK Channel 1/2"));
    // QLNK: bits 0-2 of option byte A hold the value 1.
    EXPECT_EQ(f.radio.firmware.ram()[0x50] & 0x07, 1);
}

TEST(SettingsPageRadio, EnterInTheTimeoutBoxTakesTheSecondsAndKeepsTheFocus) {
    PageFixture f;
    f.type(QStringLiteral("30"));
    QTest::keyClick(f.timeout(), Qt::Key_Return);
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("1E1E1E1E1E1E1E1E"));
    EXPECT_EQ(f.radio.firmware.ram()[98], 0x1E);
    // The timeout is not an option bit, so its writes end without the update flags.
    EXPECT_EQ(f.flagWrites(), 0);
    EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("30 s"));
    // The committed text, to which the box goes back when it is left with an entry that was not
    // taken.
    EXPECT_EQ(f.page->SavedBoxText, QStringLiteral("30"));
    EXPECT_EQ(f.timeout()->text(), QStringLiteral("30"));
    EXPECT_TRUE(f.timeout()->hasFocus());  // the lock during the writes did not take it away
    EXPECT_TRUE(f.window.isEnabled());
    EXPECT_FALSE(f.radio.session.Busy());

    // Leaving the box now keeps the committed text.
    f.option(1)->setFocus();
    EXPECT_EQ(f.timeout()->text(), QStringLiteral("30"));
}

TEST(SettingsPageRadio, RejectedTimeoutEntriesWriteNothingAndAreUndoneOnLeaving) {
    for (const char* typed : {"0", "256", "abc", ""}) {
        SCOPED_TRACE(typed);
        PageFixture f;
        // Commits 30 first, so that there is a text to go back to and the EEPROM holds a value
        // that a wrong write would change.
        f.type(QStringLiteral("30"));
        QTest::keyClick(f.timeout(), Qt::Key_Return);
        f.radio.clearWritten();
        f.type(QLatin1String(typed));
        QTest::keyClick(f.timeout(), Qt::Key_Return);
        EXPECT_TRUE(f.radio.written().isEmpty());
        EXPECT_EQ(f.timeout()->text(), QLatin1String(typed));  // kept until the box is left
        EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("30 s"));
        // Giving the focus to the timer's On button only moves the focus; it does not click it, so
        // nothing is written.
        f.option(13)->setFocus();
        EXPECT_EQ(f.timeout()->text(), QStringLiteral("30"));
        EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("1E1E1E1E1E1E1E1E"));
    }
}

TEST(SettingsPageRadio, TheTimeoutPairSwitchesTheTimerAndTheBox) {
    PageFixture f;
    // As a radio without timeout loads: Off, the box "0" and disabled.
    f.radio.session.PagesLoading = true;
    // Done while loading, so that selecting Off writes nothing and the click on On below is the
    // first change.
    f.option(14)->setChecked(true);
    f.timeout()->setText(QStringLiteral("0"));
    f.timeout()->setEnabled(false);
    f.radio.session.PagesLoading = false;

    // The box shows 0, which is no timeout to switch on with, so the longest one, 255 seconds, is
    // taken and shown.
    clickOn(f.option(13));
    EXPECT_EQ(f.timeout()->text(), QStringLiteral("255"));
    EXPECT_TRUE(f.timeout()->isEnabled());
    EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("255 s"));
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(f.radio.firmware.ram()[98], 0xFF);

    clickOn(f.option(14));
    // Off disables the box but leaves its number, although zeros go to the radio.
    EXPECT_EQ(f.timeout()->text(), QStringLiteral("255"));
    EXPECT_FALSE(f.timeout()->isEnabled());
    EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("Off"));
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("0000000000000000"));
    EXPECT_EQ(f.radio.firmware.ram()[98], 0);
}

TEST(SettingsPageRadio, TheTimerOnWithNoSecondsWritesTheLongestTimeout) {
    for (const char* shown : {"0", ""}) {
        SCOPED_TRACE(shown);
        PageFixture f;
        f.timeout()->setText(QLatin1String(shown));
        f.radio.clearWritten();
        clickOn(f.option(13));
        EXPECT_EQ(f.timeout()->text(), QStringLiteral("255"));
        EXPECT_TRUE(f.timeout()->isEnabled());
        EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("FFFFFFFFFFFFFFFF"));
        EXPECT_EQ(f.radio.firmware.ram()[98], 0xFF);
        EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("255 s"));
        // One write of the copies and one of the live byte: putting 255 into the box must not
        // count as an entry and write a second time.
        EXPECT_EQ(f.radio.written(), QStringLiteral("*020063080146"
                                                    "00A55AFFFFFFFFFFFFFFFF"
                                                    "80\r*020062FF\r"));
        EXPECT_FALSE(f.radio.session.Busy());
    }
}

TEST(SettingsPageRadio, TheTimerOffKeepsTheSecondsForTheNextOn) {
    PageFixture f;
    f.timeout()->setText(QStringLiteral("30"));
    f.radio.firmware.ram()[98] = 30;  // the radio's live timeout, as the box shows it
    clickOn(f.option(14));
    EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("Off"));
    EXPECT_EQ(f.timeout()->text(), QStringLiteral("30"));
    EXPECT_FALSE(f.timeout()->isEnabled());
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("0000000000000000"));
    EXPECT_EQ(f.radio.firmware.ram()[98], 0);
    // Neither the copies nor the live byte needs the update flags, for Off as for On.
    EXPECT_EQ(f.flagWrites(), 0);

    // The radio now holds zeros, so the 30 can come only from the box.
    clickOn(f.option(13));
    EXPECT_EQ(f.label("Label45(1)"), QStringLiteral("30 s"));
    EXPECT_TRUE(f.timeout()->isEnabled());
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("1E1E1E1E1E1E1E1E"));
    EXPECT_EQ(f.radio.firmware.ram()[98], 30);
}

TEST(SettingsPageRadio, TimeoutEntryTakesWholeSecondsFromOneTo255) {
    struct Case {
        const char* typed;
        int seconds;  // 0: nothing written
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 254.5 gives 254. The range
    // applies after rounding, so 0.5 becomes 0 and 255.5 becomes 256, and both are refused. Spaces
    // around the number are accepted, a unit after it is not.
    const Case cases[] = {
        {"30", 30}, {"1", 1},       {"255", 255}, {" 45 ", 45}, {"2.5", 2},   {"3.5", 4},
        {"1.5", 2}, {"254.5", 254}, {"0", 0},     {"256", 0},   {"255.5", 0}, {"0.5", 0},
        {"-5", 0},  {"abc", 0},     {"", 0},      {"30s", 0},   {"inf", 0},   {"1e9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PageFixture f;
        // None of the accepted entries is 7, so a write to the live byte cannot go unnoticed.
        f.radio.firmware.ram()[98] = 7;
        const QString before = f.eeprom(326, 8);
        f.type(QLatin1String(c.typed));
        // Cleared after the typing, so that only what Return causes is counted.
        f.radio.clearWritten();
        QTest::keyClick(f.timeout(), Qt::Key_Return);
        EXPECT_FALSE(f.radio.session.Busy());
        EXPECT_TRUE(f.window.isEnabled());
        if (c.seconds == 0) {
            EXPECT_TRUE(f.radio.written().isEmpty());
            EXPECT_EQ(f.eeprom(326, 8), before);
            EXPECT_EQ(f.radio.firmware.ram()[98], 7);
            // The label was empty from the start, so a refused entry must not show on the Summary.
            EXPECT_TRUE(f.label("Label45(1)").isEmpty());
            continue;
        }
        EXPECT_EQ(
            f.eeprom(326, 8),
            QStringLiteral("%1").arg(c.seconds, 2, 16, QLatin1Char('0')).toUpper().repeated(8));
        EXPECT_EQ(f.radio.firmware.ram()[98], c.seconds);
        // The label repeats the text as typed, not the rounded number: "2.5" shows "2.5 s" while
        // the radio gets 2.
        EXPECT_EQ(f.label("Label45(1)"), QLatin1String(c.typed) + QStringLiteral(" s"));
    }
}

TEST(SettingsPageRadio, ANotAttachedPageChangesOnlyItsButtons) {
    // The page gets no session or memory, yet its buttons and box must still work without them.
    PageFixture f(false);
    f.option(2)->click();
    f.type(QStringLiteral("30"));
    QTest::keyClick(f.timeout(), Qt::Key_Return);
    EXPECT_TRUE(f.option(2)->isChecked());
    EXPECT_TRUE(f.radio.written().isEmpty());
    EXPECT_TRUE(f.label("Label34(1)").isEmpty());
    EXPECT_TRUE(f.channels.isEmpty());
}
