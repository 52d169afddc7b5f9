#include "Program.h"

#include "ButtonKeys.h"
#include "ConfigForm.h"
#include "FocusRingStyle.h"
#include "ListAccessibility.h"
#include "SerialForm.h"
#include "StopSignals.h"
#include "TabForm.h"
#include "WelcomeForm.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace korv {

namespace {

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Both centres are subtracted: in a free area of 1920 by 1040 at the origin, a window of
        // 800 by 600 moves to 560, 220.
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

// A list's accessible interface may be made with the list: the names a
// screen reader hears are installed before the first window is built.
AppContext& withScreenReaderNames(AppContext& context) {
    installListAccessibility();
    return context;
}

}  // namespace

Program::Program(AppContext& context)
    : context_(withScreenReaderNames(context)),
      welcome_(std::make_unique<WelcomeForm>(context)),
      serial_(std::make_unique<SerialForm>(context.link)),
      config_(std::make_unique<ConfigForm>(context, welcome_.get())) {
    welcome_->onProgramRadio = [this] { programRadio(); };
    welcome_->onConfiguration = [this] { config_->show(); };
    welcome_->initChnlInfo = [this] {
        if (main_) main_->InitChnlInfo();
    };
    config_->onPortStored = [this](const QString& note) { welcome_->allowProgramRadio(note); };
    addSerialShortcut(welcome_.get());
    // The same keys and focus frames in every window of the program.
    useFocusRings();
    buttonKeys_ = std::make_unique<ButtonKeys>();
    serial_->besideWindow = [this]() -> QWidget* {
        if (main_ && main_->isVisible()) return main_.get();
        return welcome_.get();
    };
}

// Defined here, where the window classes are complete, as the unique_ptr members need. Members go
// in reverse order, so main_ is destroyed before the welcome_ it refers to.
Program::~Program() = default;

void Program::start(bool showSerial) {
    welcome_->Load();
    centreOnScreen(welcome_.get());
    welcome_->show();
    if (showSerial) serial_->showDiagnostic();
}

void Program::stopRequested(int signal) {
    const int status = StopSignals::exitStatus(signal);
    if (main_) {
        // The main window gets the exit status too, since a change may be under way there; without
        // that window the program ends directly.
        main_->stopRequested(CutCause::Stopped, status);
        return;
    }
    context_.programEnd.endProgramStopped(status);
}

void Program::programRadio() {
    // The main window opens the port: the start-up window no longer tries it.
    welcome_->stopPortWatch();
    if (main_) {
        main_->show();
        main_->raise();
        welcome_->hide();
        return;
    }
    main_ = std::make_unique<TabForm>(context_, *welcome_);
    centreOnScreen(main_.get());
    addSerialShortcut(main_.get());
    if (!main_->Load()) {
        main_.reset();
        welcome_->blockUntilPortOpens(context_.port.portNumber(), welcome_->portNotOpenedText());
        welcome_->show();
        return;
    }
    main_->show();
    main_->raise();
    // Covered by the main window, the start-up window is out of reach: it
    // is hidden, so that nothing reports its buttons as on the screen. A
    // read shows it again while it runs (Load_Data).
    welcome_->hide();
}

void Program::addSerialShortcut(QWidget* window) {
    // The shortcut belongs to the window and goes with it, so a main window that failed to load
    // leaves none behind.
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), window);
    QObject::connect(shortcut, &QShortcut::activated, serial_.get(),
                     [this] { serial_->showDiagnostic(); });
}

}  // namespace korv
