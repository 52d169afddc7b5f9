#pragma once
// Qt's JSON reader keeps the last of two equal keys of an object without a
// word; a plan that gives a field twice is a mistake the shop must hear of.
#include <QByteArray>
#include <QString>

namespace korv::cli {

// The path ("channels.1", "settings.Microphone Mute") of the first key given
// twice in one object of `json`, which is meant to be JSON Qt reads (a
// byte-order mark at the start included); empty when every key is given
// once. Array items are named by their index. Text cut short is walked as
// far as it goes, never past its end.
QString firstKeyGivenTwice(const QByteArray& json);

}  // namespace korv::cli
