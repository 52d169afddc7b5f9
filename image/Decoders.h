#pragma once
// Plain decoders of the EEPROM image's fields: the model bytes, BCD channel
// frequencies on their raster (Raster.h), and the alignment bytes as the
// sliders show them.

#include "Band.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace korv {

struct ModelInfo {
    Band band = Band::Vhf;
    int bandLowMhz = 0;
    int bandHighMhz = 0;
    QString modelString;                // e.g. "KRV-VHF-GBW3D"
    QString rangeText;                  // "136 - 162 MHz"
    QString connectorText;              // "BNC Connector", or 13 spaces
    QString bandwidthText;              // "Wide" / "Narrow"
    QString powerText;                  // "3 Watts" ...
    std::optional<QString> supplyText;  // none for supply code 3: the label keeps its text
};

ModelInfo decodeModel(int bandByte, int powerByte);

// The number the leading decimal digits of a three-byte BCD field form, in
// whole kHz; 0 for an erased (FF FF FF) or missing field.
qint32 bcdKhz(const QByteArray& threeBytes);

// "###.00000", or "---.-----" outside lowMhz..highMhz.
QString frequencyText(qint32 khz, const ModelInfo& model);
inline const QString kNoFrequency = QStringLiteral("---.-----");

// An alignment byte as its slider shows it: trims as 32 - v, band-edge
// balances as v - 31, and a value above the slider's Max taken as signed.
int alignValue(int byte, int offset, int sliderMax);

}  // namespace korv
