#pragma once
// The command line's own reading of numbers given as arguments: stricter
// than the windows' boxes, so that a typing slip in a script is a usage
// error rather than a port, channel or frequency nobody meant.

#include <QString>

namespace korv::cli {

// Only the ASCII digits 0-9, at least one: "3", "07". No sign, point,
// exponent or blank.
bool isWholeNumberText(const QString& text);

// A plain decimal number: digits with an optional point and more digits,
// "150", "150.0125", "0". No sign, exponent, hex, blank or other script.
bool isPlainDecimalText(const QString& text);

// An argument as a message quotes it: cut to a sensible length.
QString shownArgument(const QString& text);

}  // namespace korv::cli
