#pragma once
// The command line's wording of texts it shares with the windows. The link
// and the file code ask the windows' questions ("then click on OK", "Click
// OK to try again, or Cancel"); on the command line nobody clicks: the
// command goes on, or stops, by itself, and says so.

#include <QString>

namespace korv::cli {

// In place of SerialLink::kRestartQuestion: the link tries again by itself.
inline constexpr const char* kRestartWording =
    "Attempting to restart serial comm. Make sure the radio's power is on; trying again.";
// In place of ConfigFiles::kSaveRetryQuestion: a failed save is not retried.
inline constexpr const char* kSaveNotRetriedWording =
    " Nothing was saved, and a file of that name is as it was before. The command does not "
    "try again: check the radio's power and cable, or the file's folder, and run it again.";

// `text` with each window's wording it holds (as the windows show it, in
// the program's language) replaced by the command line's.
QString commandLineWording(QString text);

}  // namespace korv::cli
