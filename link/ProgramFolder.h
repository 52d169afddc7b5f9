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

// The user's data folder of the program: GenericDataLocation/KORVQPSW
// (~/.local/share/KORVQPSW; XDG_DATA_HOME is honoured), where the
// programming records live, and the backups of an installed program. Not
// made here.
QString userDataFolder();

// The folder whose backups/ holds the backups of radios: the program's
// folder when the program keeps its files beside itself (a build tree, a
// copy in the user's own folder), else userDataFolder(). Backups and records
// are the user's data, not settings: settings-sync tools carry the
// configuration folder along, and a technician looks for files in the data
// folder.
QString dataFolder();

// Where backups and records were kept by versions before the data folder:
// GenericConfigLocation/KORVQPSW.
QString earlierDataFolder();

// The environment variable that names the ports folder, where port N is the
// entry comN.
inline constexpr const char* kPortsFolderVariable = "KORVQPSW_PORTS";

// The folder kPortsFolderVariable names; empty when it is unset or set to
// nothing, which both mean "not chosen".
QString portsFolderFromEnvironment();

// The ports folder: the one the environment names, else ports/ in the
// program's folder, else a shop's ports/ beside an installed program. The
// program and its command line take it from here.
QString portsFolder();
// The ports folder the simulator links its ports into: the one the
// environment names, else ports/ in the program's folder (never the shop's).
// Once it exists, portsFolder() is this folder too, so they meet on the same
// entries.
QString ownPortsFolder();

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
