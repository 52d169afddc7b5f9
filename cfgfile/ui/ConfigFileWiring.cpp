/*
 * Ties the restore page and the configuration file object together with callbacks: progress and
 * the running state go to the page, the user's choice comes back from it.
 */
#include "ConfigFileWiring.h"

#include "FileSelectForm.h"
#include "RestorePage.h"

#include <QProgressBar>

namespace korv {

std::unique_ptr<ConfigFiles> connectConfigFiles(RestorePage& page, ConfigFileServices services) {
    if (!services.chooseFile) {
        UserPrompts& prompts = services.prompts;
        services.chooseFile = [&prompts](const QString& caption, const QString& filter) {
            return selectFile(caption, filter, prompts);
        };
    }
    auto files = std::make_unique<ConfigFiles>(std::move(services));
    files->showProgress = [&page](bool shown) { page.progressBar()->setVisible(shown); };
    files->setProgress = [&page](double value) { page.setProgressValue(value); };
    // The main window stays out of reach for the whole restore.
    files->restoreRunning = [&page](bool running) { page.window()->setEnabled(!running); };
    // Refers to the object handed back, so the caller must keep it for as long as the page can
    // call this.
    page.onRestoreChosen = [&files = *files](bool includesPower) {
        files.RestoreIncludesPower = includesPower;
        files.EEPROM_Restore();
    };
    return files;
}

}  // namespace korv
