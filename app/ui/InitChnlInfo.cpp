// Reading the radio into the main window's pages: the core read fills the
// session and returns the decoded unit, and every page shows its part, with
// the pages' handlers quiet while they are filled.

#include "AlignmentPage.h"
#include "AlignmentWorkbench.h"
#include "FrequencyPage.h"
#include "MissingControl.h"
#include "NoteLine.h"
#include "RadioReading.h"
#include "SettingsFollower.h"
#include "SettingsPage.h"
#include "SummaryPage.h"
#include "SummaryValues.h"
#include "TabForm.h"
#include "WelcomeForm.h"
#include "WindowHistory.h"

#include <QLabel>
#include <QLineEdit>

namespace korv {

namespace {

// The alignment value kept at an EEPROM offset.
const AlignmentValue& alignmentValueAt(int offset) {
    for (const AlignmentValue& value : alignmentValues()) {
        if (value.eeprom.offset == offset) return value;
    }
    missingControl("alignment value at EEPROM offset", QString::number(offset));
}

}  // namespace

void TabForm::EnableChannels3To8(bool enabled) {
    frequencyPage_->setChannels3To8Enabled(enabled);
    alignmentPage_->setChannels3To8Enabled(enabled);
    summaryPage_->setChannels3To8Enabled(enabled);
}

void TabForm::InitChnlInfo() {
    RadioSession& session = context_.session;
    workbench_->RxTrimLive = false;
    warningFlag_ = true;
    welcome_.setProgress(30);
    const DecodedRadio radio = korv::readRadio(context_.memory, session, frequencyPage_->txTexts());
    modelLabel_->setText(radio.identity.model.modelString);
    serialNumberLabel_->setText(radio.identity.serialNumber);
    history_->setUnit(radio.identity.model.modelString, radio.identity.serialNumber);

    session.PagesLoading = true;
    settingsPage_->showOptions(radio.optionBytes);
    settingsPage_->showTimeout(radio.timeout);
    welcome_.setProgress(50);

    EnableChannels3To8(!isQlnkMode(radio.optionBytes));
    // A two-channel unit leaves the rows of channels 3 to 8 as they were.
    for (int i = 0; i < radio.channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        frequencyPage_->txBox(i)->setText(radio.channels.txText[index]);
        frequencyPage_->rxBox(i)->setText(radio.channels.rxText[index]);
    }
    for (std::size_t row = 0; row < radio.grid.size(); ++row) {
        const ChannelQuantity quantity = gridRows()[row].quantity;
        for (int i = 0; i < kChannels; ++i)
            alignmentPage_->channelBox(quantity, i)->setText(radio.grid[row][std::size_t(i)]);
    }
    const auto loads = alignLoads();
    for (std::size_t i = 0; i < loads.size(); ++i)
        alignmentPage_->showStoredValue(alignmentValueAt(loads[i].offset), radio.alignValues[i]);
    summaryPage_->showValues(summaryValues(radio));

    session.PagesLoading = false;
    // The pages show the radio as it is now, restarts during the read included.
    settingsFollower_->radioRead(radio.identity.serialNumber);
    noteLine_->setNote({});
    welcome_.setProgress(100);
}

void TabForm::showHeldSettings(const OptionByteValues& held) {
    RadioSession& session = context_.session;
    session.PagesLoading = true;
    settingsPage_->showOptions(held);
    for (const OptionReading& reading : optionReadings()) {
        summaryPage_->showValue(
            {reading.summaryLabel, 1,
             settingSummaryText({reading.setting, selectedState(reading, held)})});
    }
    EnableChannels3To8(!isQlnkMode(held));
    session.PagesLoading = false;
}

}  // namespace korv
