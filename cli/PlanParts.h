#pragma once
// The parts of the radio's form, each described once: its key, how it is read
// from a decoded radio, its schema entry, its check, and where `apply` writes
// it. `read --json`, `read --plan`, the checks, `diff`, `apply` and `schema`
// are made from this table, so a new part is one row and its routines.
#include "RadioDecoding.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <span>

namespace korv::cli {

class PlanCheck;

// The routine `apply` writes a part with. The parts' order is the order of
// the writes: alignment values first, since the channels' values follow
// them; channel frequencies; the per-channel values a plan sets itself; then
// the on/off settings and the timeout (the timer's setting with its seconds).
enum class WriteStep { Alignment, Channels, Grid, Settings, Timeout, NotWritten };

struct PlanPart {
    const char* key;  // "channels"
    // The part's value in `read --json`; undefined where the radio shows none.
    QJsonValue (*read)(const DecodedRadio& radio);
    // Its value in a shop plan (`read --plan`); nullptr for what is the unit's
    // own, which a shop plan leaves out.
    QJsonValue (*shopRead)(const DecodedRadio& radio);
    QJsonObject (*schema)();
    // Checks a plan's value of the part, entering what the radio will show
    // and each problem.
    void (*check)(PlanCheck& check, const QJsonValue& value);
    // A rule between parts, checked once every part is (nullptr: none).
    void (*checkAcross)(PlanCheck& check);
    // Checked after the other parts, as it follows what they plan.
    bool checkedLast;
    // Alignment data: taken only with --include-alignment.
    bool alignmentData;
    // A unit may hold numbers of it outside the range a plan may set.
    bool heldOutsideRange;
    WriteStep write;  // its place: the part's place in the table
    // Lives in the radio's RAM: written after the steps that may restart the
    // radio, so that the restart cannot undo it.
    bool inRam;
};

// Every part, in the order `apply` writes them.
std::span<const PlanPart> planParts();
// The part of that key; nullptr for a key that is no part of the form.
const PlanPart* planPart(const QString& key);
// The part a field's path ("grid.Deviation.3") lies in; nullptr for none.
const PlanPart* planPartOfPath(const QString& path);

// The fields of "identity", as `read --json` gives them.
const QStringList& identityKeys();
// Every band's name ("VHF"), in the order of the bands.
QStringList bandNames();
// Every band's model family ("KRV-VHF"), in the order of the bands.
QStringList modelFamilies();
// Words as alternatives: "a or b", "a, b or c".
QString eitherOf(const QStringList& words);
// Words together: "a and b", "a, b and c".
QString allOf(const QStringList& words);

}  // namespace korv::cli
