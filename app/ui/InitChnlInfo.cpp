// Reading the radio into the main window's pages: dump the EEPROM, read the
// option bytes from RAM, and fill every page in a fixed order, with the
// pages' handlers quiet while they are filled.

#include "AlignmentWorkbench.h"
#include "Hex.h"
#include "ImageBytes.h"
#include "PageViews.h"
#include "RadioDecoding.h"
#include "TabForm.h"
#include "WelcomeForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace korv {

namespace {

QString element(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

}  // namespace

void TabForm::EnableChannels3To8(bool enabled) {
    QStringList names;
    for (int i = 2; i < kChannels; ++i) {
        for (const char* array :
             {"Label18", "Text31", "Text32", "Label9", "Text2", "Text16", "Text17", "Text18"}) {
            names << element(array, i);
        }
        for (const char* array : {"Label29", "Label30", "Label33", "Label56", "Label57", "Label58",
                                  "Label59", "Label60"}) {
            names << element(array, i + 1);
        }
    }
    // The whole TX low power row.
    names << QStringLiteral("Label7") << element("Text17", 0) << element("Text17", 1)
          << element("Label59", 0) << element("Label59", 1) << element("Label59", 2);
    for (const QString& name : names) control<QWidget>(name)->setEnabled(enabled);
}

void TabForm::decodeOptionByte(int address, const QString& hexByte) {
    const int slot = RadioSession::optionCacheSlot(address);
    context_.session.OptionByteCache[static_cast<std::size_t>(slot)] =
        static_cast<qint16>(HexToNumber(hexByte));
    OptionByteValues bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = context_.session.OptionByteCache[i];
    for (const OptionReading& reading : optionReadings()) {
        if (reading.ramAddress != address) continue;
        auto* button = control<QAbstractButton>(QLatin1String(selectedButton(reading, bytes).name));
        button->setChecked(true);
        setTextOf(*this, element(reading.summaryLabel, 1), button->text());
    }
}

void TabForm::InitChnlInfo() {
    RadioSession& session = context_.session;
    workbench_->RxTrimLive = false;
    warningFlag_ = true;
    welcome_.setProgress(30);
    session.BeginBusy();
    context_.memory.ReadEepromImage();
    const QString image = session.EepromImage;

    const Identity identity = decodeIdentity(image);
    const ModelInfo& model = identity.model;
    session.BandIsVhf = model.bandIsVhf;
    session.BandLowMhz = static_cast<qint16>(model.bandLowMhz);
    session.BandHighMhz = static_cast<qint16>(model.bandHighMhz);
    setTextOf(*this, element("Label2", 1), model.rangeText);
    setTextOf(*this, element("Label20", 1), model.connectorText);
    setTextOf(*this, element("Label27", 1), model.bandwidthText);
    setTextOf(*this, element("Label28", 1), model.powerText);
    if (model.supplyText) setTextOf(*this, element("Label46", 1), *model.supplyText);
    label10_->setText(model.modelString);
    setTextOf(*this, element("Label1", 1), model.modelString);
    label12_->setText(identity.serialNumber);
    setTextOf(*this, element("Label3", 1), identity.serialNumber);

    session.PagesLoading = true;
    const QString optionsAB = context_.memory.ReadRadioMemory(0x50, 2);
    decodeOptionByte(0x50, optionsAB.mid(0, 2));
    decodeOptionByte(0x51, optionsAB.mid(2, 2));
    decodeOptionByte(0x52, context_.memory.ReadRadioMemory(0x52, 1));
    decodeOptionByte(0x61, context_.memory.ReadRadioMemory(0x61, 1));

    const TimeoutSetting timeout = decodeTimeout(image);
    setTextOf(*this, QStringLiteral("Text15"), timeout.boxText);
    control<QAbstractButton>(QLatin1String(timeout.on ? "Option13" : "Option14"))->setChecked(true);
    setTextOf(*this, element("Label45", 1), timeout.summaryText);
    control<QWidget>(QStringLiteral("Text15"))->setEnabled(timeout.on);
    welcome_.setProgress(50);

    OptionByteValues bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = session.OptionByteCache[i];
    const bool qlnk = isQlnkMode(bytes);
    EnableChannels3To8(!qlnk);
    const ChannelFrequencies channels = decodeChannels(image, model, qlnk);
    // Every channel's stored frequency feeds the per-channel values, also
    // those of channels a two-channel unit does not show.
    for (int i = 0; i < kChannels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        session.TxChannelKhz[index] = channels.txKhz[index];
    }
    for (int i = 0; i < channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        setTextOf(*this, element("Text31", i), channels.txText[index]);
        setTextOf(*this, element("Label30", i + 1), channels.txText[index]);
        setTextOf(*this, element("Text32", i), channels.rxText[index]);
        setTextOf(*this, element("Label33", i + 1), channels.rxText[index]);
    }

    const BandEdges edges = decodeBandEdges(image);
    session.LowerEdgeKhz = edges.lowerKhz;
    session.UpperEdgeKhz = edges.upperKhz;

    ChannelTexts txTexts;
    for (int i = 0; i < kChannels; ++i)
        txTexts[static_cast<std::size_t>(i)] = textOf(*this, element("Text31", i));
    const auto grid = decodeGrid(image, model, txTexts);
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (int i = 0; i < kChannels; ++i) {
            const QString& text = grid[row][static_cast<std::size_t>(i)];
            setTextOf(*this, element(gridRows()[row].box, i), text);
            setTextOf(*this, element(gridRows()[row].summaryLabel, i + 1), text);
        }
    }

    for (const AlignLoad& load : alignLoads()) LoadAlignValue(load);
    for (const SummaryCopy& copy : alignSummaryCopies()) {
        setTextOf(*this, element(copy.label, 1), textOf(*this, QLatin1String(copy.box)));
    }

    session.PagesLoading = false;
    welcome_.setProgress(100);
    session.EndBusy();
}

void TabForm::LoadAlignValue(const AlignLoad& load) {
    QWidget* slider = control<QWidget>(QLatin1String(load.slider));
    const int max = slider->property("Max").toInt();
    const int value =
        alignValue(imageByte(context_.session.EepromImage, load.offset), load.offset, max);
    setTextOf(*this, QLatin1String(load.box), QString::number(value));
    slider->setProperty("Value", value);
}

}  // namespace korv
