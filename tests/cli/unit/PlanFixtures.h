#pragma once
// The sample units as the command line decodes them, and plans written as
// JSON text, for the in-process tests of the plan reader and its checks.
#include "../ExpectedForm.h"
#include "ImageOf.h"
#include "RadioDecoding.h"
#include "RadioPlan.h"
#include "SampleImages.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace korv::testing {

// A sample unit decoded; `csnByte` 1 sets its CSN input to two channels.
inline DecodedRadio sampleRadio(sim::SampleUnit unit, int csnByte = 0) {
    return decodeRadio(bytesOf(sim::sampleImage(unit)), {csnByte, 0, 0, 0});
}

// A documented sample unit decoded with its documented option bytes, as a
// read of the unit gives it.
inline DecodedRadio documentedRadio(const test::DocumentedUnit& unit) {
    return decodeRadio(bytesOf(sim::sampleImage(unit.unit)), unit.optionBytes);
}

// The object of a plan's JSON text; empty when the text is no object.
inline QJsonObject planOf(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

}  // namespace korv::testing
