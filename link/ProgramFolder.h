#pragma once
// The program's folder: where config.txt, the ports links, the control
// registrations and the backups of radios live. The program, the command
// line and the radio simulator share it, so a port chosen in the program's
// window is the port the command line and the simulator use.

#include <QString>

namespace korv {

// The name of the program's folder among the user's configuration folders.
inline constexpr const char* kProgramFolderName = "KORVQPSW";

// The program's folder for an executable in `executableFolder`: that folder
// when it can be written and is no system folder such as /usr/bin (a build
// tree, a copy in the user's own folder),
// else the folder kProgramFolderName in `userConfigFolder`, made when missing.
// The name is fixed rather than the running executable's own, so that every
// executable of an installed program finds the same files.
QString programFolderFor(const QString& executableFolder, const QString& userConfigFolder);

// The program's folder of this executable and this user, decided at the first
// call.
QString programFolder();

// The environment variable that names the ports folder, where port N is the
// entry comN.
inline constexpr const char* kPortsFolderVariable = "KORVQPSW_PORTS";

// The folder kPortsFolderVariable names; empty when it is unset or set to
// nothing, which both mean "not chosen".
QString portsFolderFromEnvironment();

// The ports folder: the one the environment names, else ports/ in the
// program's folder. The program, its command line and the simulator all
// take it from here, so they meet on the same entries.
QString portsFolder();

}  // namespace korv
