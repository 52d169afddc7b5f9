#pragma once
// Plain decoders of the EEPROM image's fields: the model bytes, BCD channel
// frequencies with their raster, and the alignment bytes as the sliders
// show them.

#include <QByteArray>
#include <QString>

#include <optional>

namespace korv {

struct ModelInfo {
    bool bandIsVhf = true;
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

// The channel raster in kHz: 2.5 on VHF; on UHF 6.25 or 5, whichever the
// frequency (plus 75 Hz, to break ties towards 5) sits closer to.
double rasterKhz(qint32 khz, bool bandIsVhf);

// The frequency rounded to its raster, in MHz.
double rasterMhz(qint32 khz, bool bandIsVhf);

// "###.00000", or "---.-----" outside lowMhz..highMhz.
QString frequencyText(qint32 khz, const ModelInfo& model);
inline const QString kNoFrequency = QStringLiteral("---.-----");

// An alignment byte as its slider shows it: trims as 32 - v, band-edge
// balances as v - 31, and a value above the slider's Max taken as signed.
int alignValue(int byte, int offset, int sliderMax);

}  // namespace korv
