// Enter in a box of the Frequency page on its own, with no main window: the
// page takes the entry through the frequency entry (the simulated radio),
// inside the change it hands to its record hook.

#include "FrequencyEntry.h"
#include "FrequencyPage.h"
#include "SimRadio.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct ShownView : FrequencyEntryView {
    QStringList shown;
    void showFrequency(bool isTx, int channel, const QString& text) override {
        shown << QStringLiteral("%1%2=%3").arg(isTx ? "TX" : "RX").arg(channel).arg(text);
    }
    void setMainWindowEnabled(bool) override {}
    void showChannelPower(int, const QString&, const QString&) override {}
};

// One change as the page handed it over, and what its work showed.
struct KeptChange {
    QString control;
    QString from;
    QString to;
    QStringList shownByWork;
};

struct PageFixture {
    PageFixture() : entry(radio.session, radio.memory, [](ChannelQuantity) {}) {
        // The VHF sample unit's band, as a read of it sets it.
        radio.session.RadioBand = Band::Vhf;
        radio.session.BandLowMhz = 136;
        radio.session.BandHighMhz = 162;
        page.keepChange = [this](const QString& control, const QString& from, const QString& to,
                                 const std::function<void()>& work) {
            KeptChange change{control, from, to, {}};  // before the work changes `from`
            const qsizetype before = view.shown.size();
            work();
            change.shownByWork = view.shown.mid(before);
            kept.push_back(change);
        };
    }
    void enter(QLineEdit* box, const QString& text) {
        page.SavedFreqText = QStringLiteral("(before)");
        box->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &press);
    }

    SimRadio radio;
    FrequencyEntry entry;
    ShownView view;
    FrequencyPage page;
    std::vector<KeptChange> kept;
};

}  // namespace

TEST(FrequencyPageEntry, EnterHandsTheBoxsChangeToTheRecordAndItsWorkTakesTheEntry) {
    struct Case {
        bool isTx;
        int channel;
        const char* typed;
        const char* control;
        const char* to;     // empty: an entry the page does not take
        const char* shown;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {true, 1, "150.0113", "channel 2 TX", "150.01250", "TX1=150.01250"},
        {false, 4, "152.0", "channel 5 RX", "152.00000", "RX4=152.00000"},
        {false, 0, "999", "channel 1 RX", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        PageFixture f;
        f.page.attach(f.entry, f.view);
        QLineEdit* box = c.isTx ? f.page.txBox(c.channel) : f.page.rxBox(c.channel);
        f.enter(box, QLatin1String(c.typed));
        ASSERT_EQ(f.kept.size(), 1U);
        EXPECT_EQ(f.kept[0].control, QLatin1String(c.control));
        EXPECT_EQ(f.kept[0].from, QStringLiteral("(before)"));
        EXPECT_EQ(f.kept[0].to, QLatin1String(c.to));
        EXPECT_EQ(f.kept[0].shownByWork,
                  c.shown ? QStringList{QLatin1String(c.shown)} : QStringList{});
        EXPECT_EQ(f.view.shown, f.kept[0].shownByWork);  // the work ran once, inside the change
    }
}
