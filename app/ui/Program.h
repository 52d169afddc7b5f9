#pragma once
// The program's windows and how they lead into each other: the start-up
// window first, the port dialog beside it, the main window after "Program
// Radio", and the serial window as a diagnostic view.

#include "AppContext.h"

#include <memory>

namespace korv {

class ButtonKeys;
class ConfigForm;
class SerialForm;
class TabForm;
class WelcomeForm;

class Program {
public:
    explicit Program(AppContext& context);
    ~Program();

    // Loads and shows the start-up window; with showSerial the serial window too.
    void start(bool showSerial);
    // "Program Radio": loads the main window on first use and shows it.
    void programRadio();

    WelcomeForm& welcome() { return *welcome_; }
    ConfigForm& config() { return *config_; }
    SerialForm& serial() { return *serial_; }
    TabForm* mainWindow() { return main_.get(); }
    // A signal asks the program to end: a change being written is stopped
    // between two blocks and told, as for a close of the main window.
    void stopRequested(int signal);

private:
    void addSerialShortcut(QWidget* window);

    AppContext& context_;
    std::unique_ptr<ButtonKeys> buttonKeys_;
    std::unique_ptr<WelcomeForm> welcome_;
    std::unique_ptr<SerialForm> serial_;
    std::unique_ptr<ConfigForm> config_;
    std::unique_ptr<TabForm> main_;
};

}  // namespace korv
