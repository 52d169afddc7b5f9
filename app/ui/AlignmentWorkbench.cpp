#include "AlignmentWorkbench.h"

#include "AlignmentChannel.h"
#include "AlignmentPage.h"
#include "ChannelList.h"
#include "FrequencyPage.h"
#include "KeyedLook.h"
#include "RadioDecoding.h"
#include "RamMap.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korv {

namespace {

constexpr int kChannelTimerMs = 60000;  // keeps a chosen channel selected
constexpr int kLiveTimerMs = 20000;     // keeps the receive-trim live test going
constexpr int kTxPaceMs = 4000;         // pace of the transmit loop
constexpr int kFollowDelayMs = 1;       // a restart is followed as soon as events run
constexpr int kLowerEdgeEntry = AlignmentPage::kLowerEdgeEntry;
constexpr int kUpperEdgeEntry = AlignmentPage::kUpperEdgeEntry;

constexpr const char* kTransmitting = QT_TRANSLATE_NOOP("app", "Transmitting");
constexpr const char* kOpenSquelch = QT_TRANSLATE_NOOP("app", "Open Squelch");
constexpr const char* kRadioRestarted =
    QT_TRANSLATE_NOOP("app", "The radio restarted: its live test has ended.");
constexpr const char* kRadioRestartedOn =
    QT_TRANSLATE_NOOP("app", "The radio restarted on channel %1: its live test has ended.");
constexpr const char* kRadioRestartedWhy = QT_TRANSLATE_NOOP(
    "app",
    "The radio restarted (its power may have been cut) while a live test ran: the radio ended "
    "its tests and uses the channel its own channel selection gives, and so does the window. "
    "Start a test again when you need it.");

// A button's caption in the user's language. The buttons' state is read
// from their captions, so the comparisons use the translated text too.
QString caption(const char* text) {
    return QCoreApplication::translate("app", text);
}

}  // namespace

AlignmentWorkbench::AlignmentWorkbench(AppContext& context, QWidget& mainWindow,
                                       AlignmentPage& page, const FrequencyPage& frequencyPage,
                                       QPushButton& transmit, QPushButton& monitor,
                                       QLabel& restartNote)
    : context_(context),
      window_(mainWindow),
      page_(page),
      frequencyPage_(frequencyPage),
      transmit_(transmit),
      monitor_(monitor),
      restartNote_(restartNote),
      channelTimer_(context.clock.createTimer()),
      liveTestTimer_(context.clock.createTimer()),
      transmitPaceTimer_(context.clock.createTimer()),
      followTimer_(context.clock.createTimer()) {
    channelTimer_->onTick = [this] { onTimer1(); };
    liveTestTimer_->onTick = [this] { onTimer2(); };
    transmitPaceTimer_->onTick = [this] { onTimer3(); };
    transmitPaceTimer_->setInterval(kTxPaceMs);
    transmitPaceTimer_->setEnabled(true);
    ChannelList* list = page_.channelList();
    connect(list, &ChannelList::aboutToOpen, this, &AlignmentWorkbench::rebuildList);
    connect(list, &QComboBox::activated, this, [this](int index) {
        restartNote_.hide();  // the user goes on from what the radio does now
        runSelection(index);
    });
    restartNote_.setToolTip(caption(kRadioRestartedWhy));
    restartNote_.hide();
    fitEveryCaption(transmit_, {caption(kReceiving), caption(kTransmitting)});
    fitEveryCaption(monitor_, {caption(kMonitor), caption(kOpenSquelch)});
    connect(&transmit_, &QPushButton::clicked, this, &AlignmentWorkbench::transmitClicked);
    connect(&monitor_, &QPushButton::clicked, this, &AlignmentWorkbench::monitorClicked);

    // A restart is followed once the work it happened in is over: its
    // exchanges are never cut into by the re-choice, and it comes after the
    // work's last write, so nothing of that work moves the radio again.
    connect(&context.link, &SerialLink::linkRestarted, this, &AlignmentWorkbench::onLinkRestarted);
    followTimer_->setInterval(kFollowDelayMs);
    followTimer_->onTick = [this] {
        followTimer_->setEnabled(false);
        if (!context_.session.Busy()) followRadio();  // else at the lock's next release
    };
    busyListener_ = context.session.addBusyListener([this](bool busy) {
        if (!busy && followPending_) followTimer_->setEnabled(true);
    });
}

AlignmentWorkbench::~AlignmentWorkbench() {
    context_.session.removeBusyListener(busyListener_);
}

QString AlignmentWorkbench::channelText(int index) const {
    return AlignmentPage::channelEntryText(index + 1, frequencyPage_.txBox(index)->text(),
                                           frequencyPage_.rxBox(index)->text());
}

QString AlignmentWorkbench::oscillatorText(int index) const {
    return localOscillatorText(frequencyPage_.rxBox(index)->text(), context_.session.RadioBand);
}

void AlignmentWorkbench::rebuildList() {
    ChannelList* list = page_.channelList();
    const int selected = list->currentIndex();
    const BandEdges edges = decodeBandEdges(context_.session.EepromImage);
    QStringList entries;
    for (int i = 0; i < kChannels; ++i) entries << channelText(i);
    entries << AlignmentPage::hardwareEntryText()
            << AlignmentPage::lowerEdgeEntryText(bandEdgeFrequencyText(edges.lowerKhz))
            << AlignmentPage::upperEdgeEntryText(bandEdgeFrequencyText(edges.upperKhz));
    for (int i = 0; i < entries.size(); ++i) list->setItemText(i, entries.at(i));
    list->setCurrentIndex(selected);  // rebuilding keeps the choice and runs nothing
}

void AlignmentWorkbench::selectEntry(int index) {
    ChannelList* list = page_.channelList();
    if (list->currentIndex() == index) return;
    list->setCurrentIndex(index);
    runSelection(index);
}

void AlignmentWorkbench::replaceEntry(int index, const QString& text) {
    page_.channelList()->setItemText(index, text);
}

void AlignmentWorkbench::setBandEdgeGroups(int enabledEdge) {
    for (const AlignGroup edge : {AlignGroup::UpperEdge, AlignGroup::LowerEdge}) {
        const bool on = (edge == AlignGroup::LowerEdge && enabledEdge == kLowerEdgeEntry) ||
                        (edge == AlignGroup::UpperEdge && enabledEdge == kUpperEdgeEntry);
        for (QWidget* control : page_.bandEdgeControls(edge)) control->setEnabled(on);
    }
}

void AlignmentWorkbench::runSelection(int index) {
    RadioSession& session = context_.session;
    if (index >= 0 && index < kChannels) {
        const BusyScope busy(session);
        selectAlignmentChannel(context_.memory, index);
        channelTimer_->setInterval(kChannelTimerMs);
        channelTimer_->setEnabled(true);
        setBandEdgeGroups(-1);
    } else if (index == kHardwareEntry) {
        if (!RxTrimLive) {
            const BusyScope busy(session);
            context_.link.Reset();  // the radio goes back to its own channel selection
            stopChannelTimer();
            setBandEdgeGroups(-1);
        }
    } else if (index == kLowerEdgeEntry || index == kUpperEdgeEntry) {
        const BusyScope busy(session);
        loadBandEdge(context_.memory, session, index == kUpperEdgeEntry);
        setBandEdgeGroups(index);
    }
}

void AlignmentWorkbench::stopChannelTimer() {
    channelTimer_->setEnabled(false);
    channelTimer_->setInterval(0);
}

void AlignmentWorkbench::setLit(QPushButton& button, bool lit, const QString& caption) {
    const KeyedState shown = !lit                    ? KeyedState::Off
                             : &button == &transmit_ ? KeyedState::Transmitting
                                                     : KeyedState::SquelchOpen;
    showKeyed(button, shown, window_.palette());
    button.setText(caption);
}

// Keys the transmitter and waits, letting events run with the windows free,
// until a second click (or Escape) unkeys it; the wait ends at the next pace
// tick after that.
void AlignmentWorkbench::transmitClicked() {
    RadioSession& session = context_.session;
    if (transmit_.text() == caption(kReceiving)) {
        restartNote_.hide();
        {
            const BusyScope busy(session);
            followRadio();  // the radio on the channel shown before it is keyed
            if (!context_.link.keyTransmitter(true)) {
                followRadio();  // restarted on the way: left unkeyed, on the channel shown
                return;
            }
            setLit(transmit_, true, caption(kTransmitting));
        }
        do {
            txTick_ = false;
            while (!txTick_) context_.clock.waitForEvents(kTxPaceMs);
        } while (transmit_.text() != caption(kReceiving));
        return;
    }
    {
        const BusyScope busy(session);
        context_.link.keyTransmitter(false);
    }
    setLit(transmit_, false, caption(kReceiving));
}

void AlignmentWorkbench::monitorClicked() {
    const BusyScope busy(context_.session);
    if (monitor_.text() == caption(kMonitor)) {
        restartNote_.hide();
        followRadio();  // the radio on the channel shown before its squelch opens
        if (!context_.link.holdSquelchOpen(true)) {
            followRadio();  // restarted on the way: squelch left closed
            return;
        }
        setLit(monitor_, true, caption(kOpenSquelch));
        return;
    }
    context_.link.holdSquelchOpen(false);
    setLit(monitor_, false, caption(kMonitor));
}

bool AlignmentWorkbench::transmitting() const {
    return transmit_.text() == caption(kTransmitting);
}

bool AlignmentWorkbench::squelchHeldOpen() const {
    return monitor_.text() == caption(kOpenSquelch);
}

void AlignmentWorkbench::endAlignmentWork() {
    bool testRan = RxTrimLive;
    if (transmitting()) {
        transmitClicked();  // unkeys; the waiting transmit loop ends at its next tick
        testRan = true;
    }
    if (squelchHeldOpen()) {
        monitorClicked();  // closes the squelch
        testRan = true;
    }
    StopRxTrimLive();
    ChannelList* list = page_.channelList();
    if (list->currentIndex() != kHardwareEntry || testRan) {
        list->setCurrentIndex(kHardwareEntry);
        runSelection(kHardwareEntry);
    }
    stopChannelTimer();
    clearChannelChoice();
}

void AlignmentWorkbench::leaveAlignmentPage() {
    const BusyScope busy(context_.session);
    StopRxTrimLive();
    selectEntry(kHardwareEntry);
    stopChannelTimer();
    clearChannelChoice();
}

// The radio goes back to its own channel selection only once the chosen
// channel's bit is clear: the 60 s timer would otherwise keep it.
void AlignmentWorkbench::clearChannelChoice() {
    context_.memory.ClearRadioBit(ram::testbits::kChannelChosen, ram::kTestControl);
}

void AlignmentWorkbench::onLinkRestarted() {
    followPending_ = true;
    if (!context_.session.Busy()) followTimer_->setEnabled(true);
}

// After a restart or a recovery the radio may be back on its hardware
// channel with its transmitter and squelch off. A test still shown as
// running is ended (the command makes that so also when the radio did not
// restart after all) and the entry the list shows is chosen again, so the
// window and the radio agree before anything is keyed.
void AlignmentWorkbench::followRadio() {
    const BusyScope busy(context_.session);
    // Once more should the radio restart again on the way.
    while (followPending_) {
        followPending_ = false;
        if (transmitting()) {
            context_.link.keyTransmitter(false);
            setLit(transmit_, false, caption(kReceiving));  // the waiting transmit loop ends
        }
        if (squelchHeldOpen()) {
            context_.link.holdSquelchOpen(false);
            setLit(monitor_, false, caption(kMonitor));
        }
        const int selected = page_.channelList()->currentIndex();
        // Hardware control needs no choice: a restart leaves the radio there.
        if (selected >= 0 && selected != kHardwareEntry) runSelection(selected);
        if (RxTrimLive) context_.memory.SetRadioBit(ram::testbits::kLiveTest, ram::kTestControl);
    }
}

// With a channel entry chosen, the radio uses another channel than shown.
bool AlignmentWorkbench::radioMovedOffTheChannel() {
    const int selected = page_.channelList()->currentIndex();
    if (selected < 0 || selected >= kChannels) return false;  // no channel to compare
    const int inUse = channelInUse();
    return !context_.session.CommFailed && inUse != selected;
}

// The 60 s refresh also finds a radio that restarted since the last one
// without the link noticing (its power cut and back between two exchanges).
void AlignmentWorkbench::onTimer1() {
    if (context_.session.Busy()) return;
    const BusyScope busy(context_.session);
    const int control = context_.memory.ReadRamByte(ram::kTestControl);
    // A failed read proves nothing: the next exchange recovers and says so.
    if (!context_.session.CommFailed && !followPending_) {
        const int kept = bitsKeptForTheTests();
        if ((control & kept) != kept) {
            showRestartedRadio();
            return;
        }
        if (radioMovedOffTheChannel()) followPending_ = true;
    }
    if (followPending_) {
        followRadio();
        return;
    }
    context_.memory.WriteRadioByte(ram::kTestControl,
                                   control | (1 << ram::testbits::kChannelChosen));
}

int AlignmentWorkbench::bitsKeptForTheTests() const {
    int bits = 0;
    if (channelTimer_->isEnabled()) bits |= 1 << ram::testbits::kChannelChosen;
    const int selected = page_.channelList()->currentIndex();
    if (selected == kLowerEdgeEntry || selected == kUpperEdgeEntry)
        bits |= 1 << ram::testbits::kBandEdgeLoaded;
    // The live test's bit is left out: its 20 s refresh sets it again after
    // a restart, and its list entry follows the radio's channel by itself.
    return bits;
}

// The transmit loop's pace, and while the window keeps test bits in the
// radio, one read of them: a radio whose power was cut and came back
// between two exchanges has lost them, and the window follows within 4 s
// instead of showing a test the radio no longer runs. Without such bits
// nothing is sent: a restart would leave nothing to tell it by.
void AlignmentWorkbench::onTimer3() {
    txTick_ = true;
    RadioSession& session = context_.session;
    const int kept = bitsKeptForTheTests();
    if (kept == 0 || followPending_ || session.Busy()) return;
    const BusyScope busy(session);
    const int control = context_.memory.ReadRamByte(ram::kTestControl);
    // A failed read proves nothing, and a recovery on the way is followed
    // by followRadio once this is over.
    if (session.CommFailed || followPending_) return;
    if ((control & kept) != kept) showRestartedRadio();
}

// What a restart leaves: the radio on its hardware channel, its
// transmitter unkeyed and its squelch closed. The window shows that at
// once (the commands after it make sure of it), with the list on hardware
// control as after choosing that entry, without a further reset, and says
// why; the user starts a test again from there.
void AlignmentWorkbench::showRestartedRadio() {
    const BusyScope busy(context_.session);
    const bool wasTransmitting = transmitting();
    const bool wasMonitoring = squelchHeldOpen();
    if (wasTransmitting) setLit(transmit_, false, caption(kReceiving));  // the loop ends
    if (wasMonitoring) setLit(monitor_, false, caption(kMonitor));
    ChannelList* list = page_.channelList();
    const int selected = list->currentIndex();
    if (RxTrimLive && selected >= 0 && selected < kChannels)
        replaceEntry(selected, channelText(selected));
    list->setCurrentIndex(kHardwareEntry);
    stopChannelTimer();
    setBandEdgeGroups(-1);
    restartNote_.setText(caption(kRadioRestarted));
    restartNote_.show();
    if (wasTransmitting) context_.link.keyTransmitter(false);
    if (wasMonitoring) context_.link.holdSquelchOpen(false);
    const int channel = channelInUse();
    const bool channelKnown = !context_.session.CommFailed && channel >= 0 && channel < kChannels;
    if (channelKnown) restartNote_.setText(caption(kRadioRestartedOn).arg(channel + 1));
    if (!RxTrimLive) return;
    // The live test goes on, on the radio's own channel.
    if (channelKnown) {
        context_.session.LastChannelSeen = channel;
        replaceEntry(kHardwareEntry,
                     AlignmentPage::hardwareOscillatorText(channel + 1, oscillatorText(channel)));
    }
    context_.memory.SetRadioBit(ram::testbits::kLiveTest, ram::kTestControl);
}

int AlignmentWorkbench::channelInUse() {
    return context_.memory.ReadRamByte(ram::kChannelInUse);
}

void AlignmentWorkbench::StartRxTrimLive() {
    const BusyScope busy(context_.session);
    RxTrimLive = true;
    if (transmitting()) transmitClicked();  // no transmitting while the receiver is measured
    liveTestTimer_->setInterval(kLiveTimerMs);
    liveTestTimer_->setEnabled(true);
    const int selected = page_.channelList()->currentIndex();
    if (selected >= 0 && selected < kChannels) {
        replaceEntry(selected,
                     AlignmentPage::channelOscillatorText(selected + 1, oscillatorText(selected)));
        runSelection(selected);
    } else if (selected == kHardwareEntry) {
        const int channel = channelInUse();
        if (channel >= 0 && channel < kChannels) {
            context_.session.LastChannelSeen = channel;
            replaceEntry(kHardwareEntry, AlignmentPage::hardwareOscillatorText(
                                             channel + 1, oscillatorText(channel)));
            runSelection(kHardwareEntry);
        }
    }
    context_.memory.SetRadioBit(ram::testbits::kLiveTest, ram::kTestControl);
}

void AlignmentWorkbench::onTimer2() {
    RadioSession& session = context_.session;
    if (session.Busy()) return;
    const BusyScope busy(session);
    if (page_.channelList()->currentIndex() == kHardwareEntry) {
        const int channel = channelInUse();
        if (channel >= 0 && channel < kChannels && channel != session.LastChannelSeen) {
            session.LastChannelSeen = channel;
            replaceEntry(kHardwareEntry, AlignmentPage::hardwareOscillatorText(
                                             channel + 1, oscillatorText(channel)));
            runSelection(kHardwareEntry);
        }
    }
    context_.memory.SetRadioBit(ram::testbits::kLiveTest, ram::kTestControl);
}

void AlignmentWorkbench::StopRxTrimLive() {
    const BusyScope busy(context_.session);
    if (liveTestTimer_->isEnabled() && liveTestTimer_->interval() > 0) {
        const int selected = page_.channelList()->currentIndex();
        if (selected >= 0 && selected < kChannels) {
            replaceEntry(selected, channelText(selected));
            runSelection(selected);
        } else if (selected == kHardwareEntry) {
            replaceEntry(kHardwareEntry, AlignmentPage::hardwareEntryText());
            runSelection(kHardwareEntry);  // ends at once: the live test is still marked as running
        }
        liveTestTimer_->setEnabled(false);
        liveTestTimer_->setInterval(0);
        RxTrimLive = false;
    }
    context_.memory.ClearRadioBit(ram::testbits::kLiveTestEnd, ram::kTestControl);
}

}  // namespace korv
