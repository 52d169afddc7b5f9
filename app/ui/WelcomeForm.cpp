/*
 * Builds the start-up window and keeps its "Program Radio" button and notice line in step with
 * whether the port can be used. Load tests the configured port once; when the test finds it
 * blocked, a timer repeats the test until no reason against the port is left. Blocking goes
 * through showBlocked and release through allowProgramRadio, so the button and the text change
 * together. The session's busy state disables the whole window.
 */
#include "WelcomeForm.h"

#include "CommErrors.h"
#include "ComponentLoader.h"
#include "ConfigFile.h"
#include "PortHolders.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace korv {

namespace {

// The notice line's texts, translated where they reach it.
constexpr const char* kCableNotice =
    QT_TRANSLATE_NOOP("app", "Connect the programming cable between the PC and the radio first.");
constexpr const char* kNoPortNumber =
    QT_TRANSLATE_NOOP("app", "config.txt names no port number (\"%1\").");
constexpr const char* kPortNotOpened = QT_TRANSLATE_NOOP("app", "Port %1 cannot be opened: %2");
constexpr const char* kChoosePort =
    QT_TRANSLATE_NOOP("app", "Choose a port under Programmer Configuration.");
constexpr const char* kSliderLibraryMissing = QT_TRANSLATE_NOOP(
    "app",
    "The slider library %1 is missing or cannot be loaded (looked for in %2 and in %3). The radio "
    "can be read, programmed, saved and restored; the Alignment page shows its values, but its "
    "sliders cannot be used to change them.");

// The constants above hold source text only and are looked up here at each call. The context must
// be the "app" they were marked with, or the text comes back untranslated.
QString shown(const char* text) {
    return QCoreApplication::translate("app", text);
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

WelcomeForm::WelcomeForm(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context) {
    setObjectName(QStringLiteral("WelcomeForm"));
    setFixedSize(twips(9345), twips(6930));

    programRadioButton_ = makeButton(QStringLiteral("Command2"),
                                     QCoreApplication::translate("app", "Program Radio"), this);
    configurationButton_ =
        makeButton(QStringLiteral("Command1"),
                   QCoreApplication::translate("app", "Programmer Configuration"), this);
    exitButton_ =
        makeButton(QStringLiteral("Command3"), QCoreApplication::translate("app", "Exit"), this);

    auto* welcome = new QLabel(shown(kWelcomeText), this);
    welcome->setObjectName(QStringLiteral("Label1"));
    welcome->setWordWrap(true);
    welcome->setAlignment(Qt::AlignCenter);
    QFont big = welcome->font();
    big.setPointSizeF(13.5);
    welcome->setFont(big);

    notice_ = new QLabel(shown(kCableNotice), this);
    notice_->setObjectName(QStringLiteral("Label2"));
    notice_->setWordWrap(true);
    libraryNotice_ = new QLabel(this);
    libraryNotice_->setObjectName(QStringLiteral("SliderLibraryNotice"));
    libraryNotice_->setWordWrap(true);
    libraryNotice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette warning = libraryNotice_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    libraryNotice_->setPalette(warning);
    libraryNotice_->hide();
    versionLabel_ = new QLabel(QCoreApplication::translate("app", "Version:"), this);
    versionLabel_->setObjectName(QStringLiteral("Label3"));
    versionLabel_->hide();
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, 100);
    progressBar_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(programRadioButton_);
    buttons->addWidget(configurationButton_);
    buttons->addWidget(exitButton_);
    auto* layout = new QGridLayout(this);
    layout->addLayout(buttons, 0, 0, 1, 2);
    layout->addWidget(welcome, 1, 0, 1, 2);
    layout->addWidget(progressBar_, 2, 0, 1, 2);
    layout->addWidget(libraryNotice_, 3, 0, 1, 2);
    layout->addWidget(notice_, 4, 0);
    layout->setColumnStretch(0, 1);
    layout->addWidget(versionLabel_, 4, 1, Qt::AlignRight);
    layout->setRowStretch(1, 1);

    connect(programRadioButton_, &QPushButton::clicked, this, [this] {
        if (onProgramRadio) onProgramRadio();
    });
    connect(configurationButton_, &QPushButton::clicked, this, [this] {
        if (onConfiguration) onConfiguration();
    });
    connect(exitButton_, &QPushButton::clicked, this, [this] { context_.programEnd.endProgram(); });

    portWatch_ = context.clock.createTimer();
    portWatch_->setInterval(kPortWatchMs);
    portWatch_->onTick = [this] { tryWatchedPort(); };

    // Disabling the window disables its children with it, but Qt remembers a button disabled on
    // its own: a blocked "Program Radio" stays blocked when the exchange ends and the window is
    // enabled again.
    busyListener_ = context.session.addBusyListener([this](bool busy) {
        setEnabled(!busy);
        if (busy) {
            setCursor(Qt::WaitCursor);
        } else {
            unsetCursor();
        }
    });
}

WelcomeForm::~WelcomeForm() {
    // The listener captured this window; left registered, it would be called on a destroyed object
    // at the next busy change.
    context_.session.removeBusyListener(busyListener_);
}

void WelcomeForm::Load() {
    versionLabel_->setText(QCoreApplication::translate("app", "Version:  ") +
                           AppContext::version());
    progressBar_->hide();
    const QString portText = readPortText(context_.programFolder);
    context_.Brand = QStringLiteral("VELKOR");
    setWindowTitle(context_.caption());
    checkSliderLibrary();

    const auto portNumber = portNumberFromText(portText);
    if (!portNumber) {
        // With no number there is nothing to try again, so no watch is started and the notice
        // quotes the text as it was read.
        blockProgramRadio(shown(kNoPortNumber).arg(portText));
        return;
    }
    context_.port.setPortNumber(*portNumber);
    if (const QString why = whyPortBlocked(*portNumber); !why.isEmpty())
        blockUntilPortOpens(*portNumber, why);
}

// The number is set on each test because the shared port may have been given another one since.
// The port is closed before portHeldText is asked, so this program's own opening is over by then.
QString WelcomeForm::whyPortBlocked(int port) {
    context_.port.setPortNumber(port);
    const int error = context_.port.open();
    context_.port.close();
    if (error != NoCommError) return portNotOpenedText();
    // The port opens for a second reader too; that reader would take the
    // radio's answers.
    return portHeldText(port);
}

// A skipped tick leaves the watch running, so the next tick tries again.
void WelcomeForm::tryWatchedPort() {
    // The main window has the port, or an exchange is under way: not ours to open.
    if (context_.port.isOpen() || context_.session.Busy()) return;
    const QString why = whyPortBlocked(watchedPort_);
    if (why.isEmpty()) {
        // This also stops the watch, so the first good test is the last one.
        allowProgramRadio();
    } else {
        showBlocked(why);  // the reason may have changed: gone, then held
    }
}

// Goes through showBlocked, not blockProgramRadio, which would stop the watch. A watch already
// running only changes its port and keeps its count: a new port given 1200 ms into the wait is
// first tried about 800 ms later.
void WelcomeForm::blockUntilPortOpens(int port, const QString& why) {
    showBlocked(why);
    watchedPort_ = port;
    if (!portWatch_->isEnabled()) portWatch_->setEnabled(true);
}

void WelcomeForm::stopPortWatch() {
    portWatch_->setEnabled(false);
}

bool WelcomeForm::watchingPort() const {
    return portWatch_->isEnabled();
}

void WelcomeForm::checkSliderLibrary() {
    const QString className = QLatin1String(kRampBarClass);
    QString error;
    if (context_.components.canCreate(className, &error)) {
        libraryNotice_->hide();
        return;
    }
    const QStringList places = context_.components.placesSearched(className);
    // The three-argument arg fills the places in one pass, so a % sequence in a folder's name is
    // left alone. value() gives an empty string for a place the list does not have, where indexing
    // would go out of range.
    libraryNotice_->setText(
        shown(kSliderLibraryMissing)
            .arg(QFileInfo(context_.components.libraryFor(className)).fileName(), places.value(0),
                 places.value(1)));
    libraryNotice_->setToolTip(error);
    libraryNotice_->show();
}

QString WelcomeForm::portNotOpenedText() const {
    // The number goes in first and the free error text last, so that nothing is substituted into
    // that text.
    return shown(kPortNotOpened).arg(context_.port.portNumber()).arg(context_.port.lastErrorText());
}

void WelcomeForm::blockProgramRadio(const QString& why) {
    // The watch must stop here: a later good tick would otherwise enable the button and replace
    // this reason with the cable notice.
    stopPortWatch();
    showBlocked(why);
}

void WelcomeForm::showBlocked(const QString& why) {
    programRadioButton_->setEnabled(false);
    notice_->setText(why + QLatin1Char(' ') + shown(kChoosePort));
}

void WelcomeForm::allowProgramRadio(const QString& note) {
    stopPortWatch();
    programRadioButton_->setEnabled(true);
    notice_->setText(note.isEmpty() ? shown(kCableNotice)
                                    : note + QLatin1Char(' ') + shown(kCableNotice));
}

// The failure flag is cleared before the first wake-up, so an earlier failure is not carried into
// this read. The bar marks the stages up to 25 here; initChnlInfo can take it further through the
// public setProgress.
void WelcomeForm::Load_Data() {
    context_.session.CommFailed = false;
    context_.link.wakeByTimer();
    show();
    showProgress(true);
    setProgress(15);
    setProgress(20);
    context_.link.wakeChecked();
    setProgress(25);
    if (initChnlInfo) initChnlInfo();
    showProgress(false);
    hide();
}

void WelcomeForm::setProgress(int value) {
    progressBar_->setValue(value);
}

void WelcomeForm::showProgress(bool visible) {
    progressBar_->setVisible(visible);
}

void WelcomeForm::closeEvent(QCloseEvent* event) {
    // The close is refused and the decision left to endProgram, as with the Exit button; the
    // window stays open should that call return.
    event->ignore();
    context_.programEnd.endProgram();
}

}  // namespace korv
