#pragma once
// Puts saving and restoring into the main window.
//
// The main window calls connectConfigFiles once, after its pages are built,
// with its Restore EE page and the services: the session, link, memory and
// prompts of its context, the program's folder (for the backups), its own
// InitChnlInfo as rereadRadio, its own InterpChnlValues as interpChnlValues
// and, to show the selected tab's page, a call of bringPageToFront. Left
// empty, chooseFile is the program's file dialog. The main window keeps the
// result and gives its SaveConfigFile to the exit dialog's "Save Config".

#include "ConfigFiles.h"

#include <memory>

namespace korv {

class RestorePage;

std::unique_ptr<ConfigFiles> connectConfigFiles(RestorePage& page, ConfigFileServices services);

}  // namespace korv
