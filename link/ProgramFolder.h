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

// A shop's defaults for every user of an installed program: config.txt, a
// ports/ folder and the control registrations kept beside its executables.
// That folder for an executable in `executableFolder` whose program folder
// is `programFolder` elsewhere; empty when the program keeps its files beside
// itself (run from its build tree), so there is nothing to fall back on.
QString shopDefaultsFolderFor(const QString& executableFolder, const QString& programFolder);
QString shopDefaultsFolder();

// The entry `name` (a file or a folder) of the program's folder `folder`
// when it exists there; else the shop's default of that name when there is
// one in `shopFolder`; else the path in `folder`, where it is to be made.
QString ownOrShopEntry(const QString& folder, const QString& name, const QString& shopFolder);
// The same with this executable's shop defaults.
QString ownOrShopEntry(const QString& folder, const QString& name);

}  // namespace korv
