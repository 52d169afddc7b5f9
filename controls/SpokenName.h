#pragma once
// What a screen reader calls a box of a channel table, which has no caption
// of its own: its channel and what it holds, as the eye reads the table's
// row and column ("Channel 3 TX Frequency (MHz)", "Channel 3 Deviation").

#include <QString>

namespace korv {

QString channelBoxSpokenName(const QString& channel, const QString& quantity);

}  // namespace korv
