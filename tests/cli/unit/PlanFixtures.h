#pragma once
// The sample units as the command line decodes them, and plans written as
// JSON text, for the in-process tests of the plan reader and its checks.
#include "ImageOf.h"
#include "RadioDecoding.h"
#include "RadioPlan.h"
#include "SampleImages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

QT_BEGIN_NAMESPACE
// JSON values and objects shown as compact JSON in a failure.
inline void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
inline void PrintTo(const QJsonObject& object, std::ostream* out) {
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

namespace korv::testing {

// A sample unit decoded; `csnByte` 1 sets its CSN input to two channels.
inline DecodedRadio sampleRadio(sim::SampleUnit unit, int csnByte = 0) {
    return decodeRadio(bytesOf(sim::sampleImage(unit)), {csnByte, 0, 0, 0});
}

// The object of a plan's JSON text; empty when the text is no object.
inline QJsonObject planOf(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

}  // namespace korv::testing
