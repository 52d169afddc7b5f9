#pragma once
// Where serial port N lives on this machine, and the program's own folder.
//
// Port N is the entry comN in the ports folder (a symlink to a device, made by
// the user or by the radio simulator; see portsFolder()). Without such an
// entry port N is ttyS<N-1> of the device folder (SerialAdapters.h), unless the environment names
// the ports folder: then only that folder counts.

#include "ProgramFolder.h"

#include <QString>

namespace korv {

// The device path of port `portNumber`, or an empty string if there is none.
QString devicePathForPort(int portNumber);

}  // namespace korv
