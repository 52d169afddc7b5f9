#include "WelcomeForm.h"

#include "CommErrors.h"
#include "ConfigFile.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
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
    layout->addWidget(notice_, 3, 0);
    layout->setColumnStretch(0, 1);
    layout->addWidget(versionLabel_, 3, 1, Qt::AlignRight);
    layout->setRowStretch(1, 1);

    connect(programRadioButton_, &QPushButton::clicked, this, [this] {
        if (onProgramRadio) onProgramRadio();
    });
    connect(configurationButton_, &QPushButton::clicked, this, [this] {
        if (onConfiguration) onConfiguration();
    });
    connect(exitButton_, &QPushButton::clicked, this, [this] { context_.programEnd.endProgram(); });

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
    context_.session.removeBusyListener(busyListener_);
}

void WelcomeForm::Load() {
    versionLabel_->setText(QCoreApplication::translate("app", "Version:  ") +
                           AppContext::version());
    progressBar_->hide();
    const QString portText = readPortText(context_.programFolder);
    context_.Brand = QStringLiteral("VELKOR");
    setWindowTitle(context_.caption());

    const auto portNumber = portNumberFromText(portText);
    if (!portNumber) {
        blockProgramRadio(shown(kNoPortNumber).arg(portText));
        return;
    }
    context_.port.setPortNumber(*portNumber);
    const int error = context_.port.open();
    context_.port.close();
    if (error != NoCommError) blockProgramRadio(portNotOpenedText());
}

QString WelcomeForm::portNotOpenedText() const {
    return shown(kPortNotOpened).arg(context_.port.portNumber()).arg(context_.port.lastErrorText());
}

void WelcomeForm::blockProgramRadio(const QString& why) {
    programRadioButton_->setEnabled(false);
    notice_->setText(why + QLatin1Char(' ') + shown(kChoosePort));
}

void WelcomeForm::allowProgramRadio() {
    programRadioButton_->setEnabled(true);
    notice_->setText(shown(kCableNotice));
}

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
    event->ignore();
    context_.programEnd.endProgram();
}

}  // namespace korv
