// The main window's wiring: the parts behind its pages made and connected to
// them, the pages' changes kept in the radio's programming record, and the
// window's life tied to the session, the link and the exit dialog. The pages
// that are QObjects tell the window by their signals; a plain part of the
// core is given a callback.

#include "TabForm.h"

#include "AlignmentPage.h"
#include "AlignmentValueHandlers.h"
#include "AlignmentWorkbench.h"
#include "ConfigFileWiring.h"
#include "ConfigFiles.h"
#include "FrequencyPage.h"
#include "NormExit.h"
#include "NoteLine.h"
#include "PageViews.h"
#include "RestorePage.h"
#include "SettingsFollower.h"
#include "SettingsPage.h"
#include "SummaryPage.h"
#include "WindowHistory.h"

#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>

namespace korv {

void TabForm::wireParts() {
    frequencyView_ =
        std::make_unique<PageFrequencyView>(*this, *frequencyPage_, *alignmentPage_, *summaryPage_);
    channelView_ = std::make_unique<PageChannelView>(*alignmentPage_, *summaryPage_);
    frequencyEntry_ = std::make_unique<FrequencyEntry>(
        context_.session, context_.memory,
        [this](ChannelQuantity quantity) { InterpChnlValues(quantity); });
    frequencyPage_->attach(*frequencyEntry_, *frequencyView_);
    workbench_ =
        std::make_unique<AlignmentWorkbench>(context_, *this, *alignmentPage_, *frequencyPage_,
                                             *transmitButton_, *monitorButton_, *restartNote_);

    settingsPage_->attach(context_.session, context_.memory);
    connect(settingsPage_, &SettingsPage::enableChannels3To8, this, &TabForm::EnableChannels3To8);
    connect(settingsPage_, &SettingsPage::showOnSummary, summaryPage_, &SummaryPage::showText);
    settingsFollower_ = std::make_unique<SettingsFollower>(
        context_, SettingsFollower::Window{
                      .writeAgain =
                          [this](const QString& button, const QString& radioHolds) {
                              settingsPage_->writeAgain(button, radioHolds);
                          },
                      .showHeld = [this](const OptionByteValues& held) { showHeldSettings(held); },
                      .tell = [this](const QString& note) { noteLine_->setNote(note); },
                  });
    connect(settingsPage_, &SettingsPage::settingClicked, settingsFollower_.get(),
            &SettingsFollower::clicked);

    alignmentHandlers_ = std::make_unique<AlignmentValueHandlers>(*alignmentPage_, context_.session,
                                                                  context_.memory);
    connect(alignmentHandlers_.get(), &AlignmentValueHandlers::interpChnlValues, this,
            &TabForm::InterpChnlValues);
    connect(alignmentHandlers_.get(), &AlignmentValueHandlers::showOnSummary, summaryPage_,
            &SummaryPage::showText);
    // The live test is asked whether it runs: a query, which a signal cannot answer.
    alignmentHandlers_->startRxTrimLive = [this] { workbench_->StartRxTrimLive(); };
    alignmentHandlers_->stopRxTrimLive = [this] { workbench_->StopRxTrimLive(); };
    alignmentHandlers_->rxTrimLive = [this] { return workbench_->RxTrimLive; };

    configFiles_ = connectConfigFiles(
        *restorePage_,
        ConfigFileServices{
            .session = context_.session,
            .link = context_.link,
            .memory = context_.memory,
            .prompts = context_.prompts,
            .dataFolder = context_.backupsHome(),
            .chooseFile = {},  // the program's own file dialog
            .rereadRadio = [this] { InitChnlInfo(); },
            .interpChnlValues = [this](ChannelQuantity quantity) { InterpChnlValues(quantity); },
            .showSelectedPage = [this] { bringPageToFront(tabStrip_->currentIndex()); },
        });
    exitDialog_->setSaveConfigFile([this] { configFiles_->SaveConfigFile(); });
}

// A page's change runs its writes inside the record's change, which must run
// them exactly once: a callback, not a signal.
void TabForm::wireHistory() {
    history_ = std::make_unique<WindowHistory>(context_);
    frequencyPage_->keepChange = [this](const QString& control, const QString& from,
                                        const QString& to, const ChangeWork& work) {
        history_->change({recordedPage(kFrequency), control, from, to}, work);
    };
    settingsPage_->keepChange = [this](const QString& control, const QString& from,
                                       const QString& to, const ChangeWork& work) {
        history_->change({recordedPage(kSettings), control, from, to}, work);
    };
    alignmentHandlers_->keepChange = [this](const QString& control, const QString& from,
                                            const QString& to, bool settled,
                                            const ChangeWork& work) {
        const PageChange change{recordedPage(kAlignment), control, from, to};
        if (settled) {
            history_->change(change, work);
        } else {
            history_->step(change, work);
        }
    };
    configFiles_->restoreWriting = [this](const QString& file, const QString& backup) {
        settingsFollower_->forget();  // the file brings its own settings
        const QString name = QFileInfo(file).fileName();
        history_->restoreWriting({recordedPage(kRestore), name, QFileInfo(backup).fileName(), name},
                                 backup);
    };
    configFiles_->restoreEnded = [this](const QString& result, std::optional<bool> held) {
        history_->restoreEnded(result, held);
    };
    // A stop asked for during the last exchange of a change finds the change
    // whole: the program then ends as it would have at once.
    history_->changeEnded = [this] {
        if (!pendingStop_ || ending_) return;
        QTimer::singleShot(0, this, [this] {
            if (!pendingStop_ || ending_ || history_->changing()) return;
            const PendingStop stop = *pendingStop_;
            pendingStop_.reset();
            stopRequested(stop.cause, stop.status);
        });
    };
}

void TabForm::wireWindowLife() {
    connect(exitDialog_.get(), &NormExit::cancelled, this, [this] {
        radioHandedBack_ = false;
        setEnabled(true);
        tabStrip_->setEnabled(true);
        coveredTabStrip_->setEnabled(true);
        unsetCursor();
        settingsFollower_->windowGivenBack();  // the hand-back may have restarted the radio
    });
    // Escape, the window's cancel key, ends a running transmit test; it never
    // keys the transmitter, since it is also how a user abandons typing.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (workbench_->transmitting()) transmitButton_->click();
    });
    busyListener_ = context_.session.addBusyListener([this](bool busy) { onBusyChanged(busy); });
    context_.link.beforeExchange = [this] { stopBeforeExchange(); };
}

// The session and the link outlive the window: their calls into it end here.
TabForm::~TabForm() {
    context_.link.beforeExchange = nullptr;
    context_.session.removeBusyListener(busyListener_);
}

}  // namespace korv
