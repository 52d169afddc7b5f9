// `apply PLAN`: a plan checked in full against the connected radio, then each
// difference written through the routines the pages use, in an order that
// leaves the radio consistent after every step, then the radio read again
// and every planned field checked. The order: alignment values first, since
// the channels' values follow them; channel frequencies; the per-channel
// values a plan sets itself; last the on/off settings and the timeout, which
// live in the radio's RAM, so that the reset a frequency entry on the channel
// in use brings cannot undo them.
#include "AlignmentWrites.h"
#include "ChannelInterpolation.h"
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "EepromBackup.h"
#include "FrequencyEntry.h"
#include "MissingControl.h"
#include "OptionSettings.h"
#include "PlanNames.h"
#include "PortPaths.h"
#include "RadioPlan.h"

#include <QDir>

#include <cstdio>

namespace korv::cli {

namespace {

// The timeout box the timer's routine reads its seconds from.
class TimeoutBox final : public TimeoutBoxView {
public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }
    void setEnabled(bool /*enabled*/) override {}

private:
    QString text_;
};

QString gridPath(const ChannelValueRow& row, int channel) {
    return QStringLiteral("grid.%1.%2").arg(gridName(row)).arg(channel + 1);
}

const ChannelValueRow& rowOf(ChannelQuantity quantity) {
    return required(channelValueRow(quantity), "grid row of the per-channel quantity",
                    QString::number(static_cast<int>(quantity)));
}

// Follows what the routines leave in the radio, so each step compares the
// plan with the radio as the earlier steps left it.
class PlanApplier final : public PerChannelView, public FrequencyEntryView {
public:
    PlanApplier(CliRadio& radio, const DecodedRadio& decoded, const PlanFields& planned,
                bool dryRun)
        : radio_(radio),
          working_(decoded),
          now_(planFields(planJson(decoded))),
          planned_(planned),
          dryRun_(dryRun),
          settings_(radio.session, radio.memory, timeoutBox_),
          entry_(radio.session, radio.memory, radio.link, [this](ChannelQuantity quantity) {
              InterpChnlValues(quantity, radio_.memory, radio_.session, *this);
          }) {
        timeoutBox_.setText(decoded.timeout.boxText);
    }

    void run() {
        applyAlignment();
        applyChannels();
        applyGrid();
        applySettings();
        applyTimeout();
    }

    // PerChannelView: the band-edge and band power values as the plan has
    // left them; a recomputed value is what the radio now holds.
    double edgeValue(ChannelQuantity quantity, bool upper) const override {
        return valueOfBox(edgeControl(quantity, upper).box);
    }
    QString bandPowerText(ChannelQuantity quantity) const override {
        return QString::number(valueOfBox(bandPowerControl(quantity).box));
    }
    void showChannelValue(ChannelQuantity quantity, int channel, const QString& text) override {
        now_[gridPath(rowOf(quantity), channel)] =
            text == kNoGridValue ? QJsonValue() : QJsonValue(text.toInt());
    }
    // FrequencyEntryView: a channel that gets its first TX frequency takes the
    // unit's power settings.
    void showFrequency(bool /*isTx*/, int /*channel*/, const QString& /*text*/) override {}
    void setMainWindowEnabled(bool /*enabled*/) override {}
    void showChannelPower(int channel, const QString& low, const QString& high) override {
        now_[gridPath(rowOf(ChannelQuantity::LowPower), channel)] = low.toInt();
        now_[gridPath(rowOf(ChannelQuantity::HighPower), channel)] = high.toInt();
    }

private:
    // The planned value of `path` when it differs from the radio's, else nothing.
    std::optional<QJsonValue> change(const QString& path) const {
        const auto planned = planned_.find(path);
        if (planned == planned_.end()) return std::nullopt;
        const auto now = now_.find(path);
        const QJsonValue current = now == now_.end() ? QJsonValue() : now->second;
        if (current == planned->second) return std::nullopt;
        return planned->second;
    }

    // Tells a change and records it as done; true when the radio is to be written.
    bool tell(const QString& path, const QJsonValue& to) {
        const auto now = now_.find(path);
        radio_.progress.endLine();
        std::printf("%s: %s -> %s\n", qPrintable(path),
                    qPrintable(shownValue(now == now_.end() ? QJsonValue() : now->second)),
                    qPrintable(shownValue(to)));
        std::fflush(stdout);
        now_[path] = to;
        return !dryRun_;
    }

    void applySettings() {
        for (std::size_t i = 0; i < kOptionPairs.size(); ++i) {
            if (i == kTxTimeoutPair) continue;
            const OptionPair& pair = kOptionPairs[i];
            const QString path = QStringLiteral("settings.") + settingName(pair);
            const auto to = change(path);
            if (!to || !tell(path, *to)) continue;
            const bool first = to->toString() == QLatin1String(pair.first.caption);
            settings_.Click(QLatin1String(first ? pair.first.name : pair.second.name));
        }
    }

    void applyTimeout() {
        const OptionPair& pair = kOptionPairs[kTxTimeoutPair];
        const QString timerPath = QStringLiteral("settings.") + settingName(pair);
        const QString secondsPath = QStringLiteral("txTimeoutSeconds");
        const QString on = QLatin1String(pair.first.caption);
        const auto timer = change(timerPath);
        const auto seconds = change(secondsPath);
        if (timer && timer->toString() != on) {
            if (tell(timerPath, *timer)) settings_.Click(QLatin1String(pair.second.name));
            now_.erase(secondsPath);
            return;
        }
        if (!timer && !seconds) return;
        // Switching the timer on takes the box's seconds, as on the Settings page.
        if (seconds) timeoutBox_.setText(QString::number(seconds->toInt()));
        bool write = false;
        if (timer) write = tell(timerPath, *timer);
        if (seconds) write = tell(secondsPath, *seconds);
        if (write) settings_.Click(QLatin1String(pair.first.name));
    }

    void applyAlignment() {
        for (const AlignmentValue& value : alignmentValues()) {
            const QString path = QStringLiteral("alignment.") + alignmentName(value);
            const auto to = change(path);
            if (!to || !tell(path, *to)) continue;
            const double shown = to->toInt();
            working_.alignValues[alignIndex(value)] = to->toInt();
            const BusyScope busy(radio_.session);
            switch (value.kind) {
                case AlignKind::Replicated:
                case AlignKind::RxTrim:
                    storeAlignmentValue(radio_.memory, value, shown);
                    writeLiveAlignmentValue(radio_.memory, value, shown);
                    break;
                case AlignKind::BandEdge:
                    storeAlignmentValue(radio_.memory, value, shown);
                    writeLiveAlignmentValue(radio_.memory, value, shown);
                    InterpChnlValues(value.recompute, radio_.memory, radio_.session, *this);
                    break;
                case AlignKind::Power:
                    writeLiveAlignmentValue(radio_.memory, value, shown);
                    storeAlignmentValue(radio_.memory, value, shown);
                    InterpChnlValues(value.recompute, radio_.memory, radio_.session, *this);
                    break;
            }
        }
    }

    void applyChannels() {
        for (int channel = 0; channel < kChannels; ++channel) {
            for (const bool isTx : {true, false}) {
                const QString path = QStringLiteral("channels.%1.%2")
                                         .arg(channel + 1)
                                         .arg(QLatin1String(isTx ? "tx" : "rx"));
                const auto to = change(path);
                if (!to || !tell(path, *to)) continue;
                QString saved;
                entry_.takeEntry(to->toString(), isTx, channel, *this, saved);
            }
        }
    }

    void applyGrid() {
        for (const ChannelValueRow& row : channelValueRows()) {
            for (int channel = 0; channel < kChannels; ++channel) {
                const QString path = gridPath(row, channel);
                const auto to = change(path);
                if (!to || !tell(path, *to)) continue;
                const BusyScope busy(radio_.session);
                writeChannelValue(radio_.memory, row, channel, to->toInt());
            }
        }
    }

    int valueOfBox(const char* box) const {
        for (const AlignmentValue& value : alignmentValues()) {
            if (boxName(value) == QLatin1String(box))
                return working_.alignValues[alignIndex(value)];
        }
        return 0;
    }

    CliRadio& radio_;
    DecodedRadio working_;
    PlanFields now_;
    const PlanFields& planned_;
    const bool dryRun_;
    TimeoutBox timeoutBox_;
    OptionSettings settings_;
    FrequencyEntry entry_;
};

}  // namespace

int runApply(const CommonOptions& options, const QString& path, bool dryRun,
             bool includeAlignment) {
    QString problem;
    const QJsonObject plan = readPlanFile(path, &problem);
    if (!problem.isEmpty()) {
        fail(problem);
        return ExitUsage;
    }
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    const std::optional<DecodedRadio> read = radio.readInFull();
    if (!read) return ExitRadioFailure;
    const DecodedRadio& decoded = *read;
    const CheckedPlan checked = checkPlan(plan, decoded, includeAlignment);
    if (!checked.problems.isEmpty()) {
        fail(QStringLiteral("%1 does not fit this radio. %2")
                 .arg(QDir::toNativeSeparators(path), ConfigFiles::kNothingWritten));
        for (const QString& line : checked.problems) fail(line);
        return ExitUsage;
    }
    const PlanFields planned = planFields(checked.planned);
    const bool anyChange = !planDifferences(planFields(planJson(decoded)), planned).isEmpty();

    QString backup;
    if (anyChange && !dryRun) {
        const BackupResult written =
            writeBackup(programFolder(), radio.session.EepromImage, QDateTime::currentDateTime());
        if (!written.ok()) {
            fail(QStringLiteral("the backup of the radio's memory, %1, could not be written: %2. "
                                "%3")
                     .arg(QDir::toNativeSeparators(written.path), written.error,
                          ConfigFiles::kNothingWritten));
            return ExitRadioFailure;
        }
        backup = written.path;
        if (!options.quiet)
            fail(QStringLiteral("the radio's memory is kept in %1")
                     .arg(QDir::toNativeSeparators(backup)));
        radio.describeStop = [&] {
            return QStringLiteral(
                       "The plan was applied in part: written into the radio: %1. "
                       "The radio's memory from before is kept in %2.")
                .arg(fieldRuns(radio.writes.offsets()).join(QStringLiteral(", ")),
                     QDir::toNativeSeparators(backup));
        };
    }

    if (anyChange && !dryRun)
        radio.progress.begin(QStringLiteral("writing"), 0, Progress::Count::Blocks);
    PlanApplier(radio, decoded, planned, dryRun).run();
    if (dryRun || !anyChange) return ExitOk;

    // Only what the radio holds afterwards counts as applied.
    const DecodedRadio after = radio.read(QStringLiteral("reading the radio again"));
    if (!isCompleteImage(radio.session.EepromImage)) {
        fail(QStringLiteral("the radio could not be read back after the plan was applied; its "
                            "memory from before is kept in %1")
                 .arg(QDir::toNativeSeparators(backup)));
        return ExitRadioFailure;
    }
    const QStringList missed = planDifferences(planFields(planJson(after)), planned);
    if (!missed.isEmpty()) {
        fail(QStringLiteral("the radio does not hold every planned field (now -> planned); its "
                            "memory from before is kept in %1:")
                 .arg(QDir::toNativeSeparators(backup)));
        for (const QString& line : missed) fail(line);
        return ExitRadioFailure;
    }
    return ExitOk;
}

}  // namespace korv::cli
