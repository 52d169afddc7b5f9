#pragma once
// The names of the radio's form that more than one part of the command line
// speaks: the parts the checks look into, and the fields read, checked and
// written in more than one place. The table of parts (PlanParts.cpp) names
// every part; these are checked against it.

#include <QString>

namespace korv::cli::key {

// Parts.
inline const QString kIdentity = QStringLiteral("identity");
inline const QString kBandEdges = QStringLiteral("bandEdges");
inline const QString kAlignment = QStringLiteral("alignment");
inline const QString kChannels = QStringLiteral("channels");
inline const QString kGrid = QStringLiteral("grid");
inline const QString kSettings = QStringLiteral("settings");
inline const QString kTimeoutSeconds = QStringLiteral("txTimeoutSeconds");

// Fields.
inline const QString kBand = QStringLiteral("band");
inline const QString kLowerKhz = QStringLiteral("lowerKhz");
inline const QString kUpperKhz = QStringLiteral("upperKhz");
inline const QString kTx = QStringLiteral("tx");
inline const QString kRx = QStringLiteral("rx");

}  // namespace korv::cli::key
