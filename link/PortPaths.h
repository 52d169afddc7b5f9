#pragma once
// Where serial port N lives on this machine, and the program's own folder.
//
// Port N is the entry comN in the ports folder (a symlink to a device, made by
// the user or by the radio simulator). The ports folder is $KORVQPSW_PORTS if
// set, else ports/ in the program's folder, else the shop's ports/ beside an
// installed program. Without such an entry port N is
// /dev/ttyS<N-1>, unless KORVQPSW_PORTS is set: then only that folder counts.

#include "ProgramFolder.h"

#include <QString>

namespace korv {

QString portsFolder();

// The device path of port `portNumber`, or an empty string if there is none.
QString devicePathForPort(int portNumber);

}  // namespace korv
