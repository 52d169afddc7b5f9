#pragma once
// Numbers typed by the user into the program's boxes or given on the command
// line. Only the ASCII digits 0-9 count as digits: an input method can put a
// full-width or other Unicode digit into a box, and such a text must read as
// no number at all rather than as a number the conversion then drops.

#include <QString>

#include <optional>

namespace korv {

// The value of a text that is a number as a whole (blanks around it
// allowed); nothing for any other text, and for a number with a character
// outside ASCII.
std::optional<double> wholeNumber(const QString& text);

// The text holds a digit of another script (a full-width "１", say): the
// user meant a number, just not one the program can read.
bool hasForeignDigit(const QString& text);

// The number a text's leading characters form (sign, digits, point); 0 for
// a text that does not begin with one, such as "---.-----".
double numericValue(const QString& text);

}  // namespace korv
