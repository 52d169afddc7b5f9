/*
 * Each showing probes the ports anew and fills the list from the resulting PortList, whose entries
 * and choices share one index. OK turns the chosen entry into a port number, linking an adapter
 * first if it has none, tries to write that number to the config file, and hands it to the shared
 * port object. currentPort_ carries the number in force across these steps: Load reads it, a
 * stored choice replaces it, and closing the dialog by whatever route sets it on the port again.
 * While the port is open, OK changes nothing.
 */
#include "ConfigForm.h"

#include "ConfigFile.h"
#include "QtSerialDevice.h"
#include "Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

namespace korv {

namespace {

// QT_TRANSLATE_NOOP only marks these texts for the translation files; the lookup happens at each
// use, when the translator is in place. The placeholders are filled in order, so here %1 is the
// file, %2 the folder, %3 the error and %4 the port.
constexpr const char* kNotSaved = QT_TRANSLATE_NOOP(
    "app",
    "The port choice could not be saved in %1 in the folder %2: %3. Port %4 is used for this "
    "run of the program only.");
constexpr const char* kThisRunOnly =
    QT_TRANSLATE_NOOP("app", "Port %1 holds for this run only: %2 cannot be written in %3.");
constexpr const char* kRelink = QT_TRANSLATE_NOOP("app", "Link by its name");
constexpr const char* kNoFreePort =
    QT_TRANSLATE_NOOP("app", "%1 gets no port number: every number from 1 to 99 is taken.");
constexpr const char* kNotLinked =
    QT_TRANSLATE_NOOP("app", "Port %1 cannot be given to %2: %3. Nothing was stored.");

}  // namespace

// Builds the controls only. The list stays empty until showEvent calls Load, so list_ holds no
// choices before the first showing.
ConfigForm::ConfigForm(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowTitle(QCoreApplication::translate("app", "Configuration"));
    setModal(false);

    auto* label = new QLabel(QCoreApplication::translate("app", "COM Port:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    portList_ = new QComboBox(this);
    portList_->setObjectName(QStringLiteral("Combo1"));
    portList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Called by what it chooses, not by the entry chosen.
    portList_->setAccessibleName(QCoreApplication::translate("app", "COM Port"));
    label->setBuddy(portList_);
    auto* command1 = new QPushButton(QCoreApplication::translate("app", "OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    heldNote_ = new QLabel(this);
    heldNote_->setObjectName(QStringLiteral("HeldPorts"));
    heldNote_->setWordWrap(true);
    heldNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    heldNote_->hide();
    relinkButton_ = new QPushButton(QCoreApplication::translate("app", kRelink), this);
    relinkButton_->setObjectName(QStringLiteral("RelinkByName"));
    relinkButton_->hide();

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(portList_, 0, 1);
    layout->addWidget(heldNote_, 1, 0, 1, 2);
    layout->addWidget(relinkButton_, 2, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(command1, 3, 1, Qt::AlignRight);
    // The empty row below takes the spare height, so the controls stay together at the top when
    // the window is taller than they need. The hidden note and link button take up no room.
    layout->setRowStretch(4, 1);

    connect(portList_, &QComboBox::activated, this, &ConfigForm::onListClicked);
    connect(command1, &QPushButton::clicked, this, &ConfigForm::accept);
    connect(relinkButton_, &QPushButton::clicked, this, &ConfigForm::relinkByName);
}

void ConfigForm::showEvent(QShowEvent* event) {
    // The list and the note must be filled before the size is worked out, because sizeHint depends
    // on their texts.
    Load();
    // The designed size, grown when the port list or its note needs more (a
    // long port entry, a longer language, a long caption); fixed, so that the
    // window manager adds no grip strip at its foot.
    layout()->activate();
    setFixedSize(QSize(twips(4680), twips(3180)).expandedTo(sizeHint()));
    QDialog::showEvent(event);
}

// Also runs after relinking, so it must replace everything the last probe left: entries,
// selection, note and button. A choice the user had made but not confirmed with OK is lost.
void ConfigForm::Load() {
    loading_ = true;
    currentPort_ = context_.port.portNumber();
    list_ = probePorts(context_.link, currentPort_, &QtSerialDevice::probe);
    portList_->clear();
    portList_->addItems(list_.entries);
    // Wide enough for its longest entry in any language, with a character
    // to spare for the style's rounding.
    portList_->setMinimumWidth(portList_->sizeHint().width() +
                               portList_->fontMetrics().averageCharWidth());
    // A port another program holds is shown so the user knows it is there,
    // but cannot be picked.
    if (auto* model = qobject_cast<QStandardItemModel*>(portList_->model())) {
        // A blocked entry is disabled, not removed, so the list's indexes still match
        // list_.choices.
        for (const int entry : list_.blockedEntries) model->item(entry)->setEnabled(false);
    }
    portList_->setCurrentIndex(list_.selected);
    QStringList notes = list_.heldTexts;
    for (const KernelLink& link : list_.kernelLinks)
        notes << kernelLinkWarning(link.port, link.byIdPath);
    heldNote_->setText(notes.join(QLatin1Char('\n')));
    heldNote_->setVisible(!notes.isEmpty());
    relinkButton_->setVisible(!list_.kernelLinks.isEmpty());
    loading_ = false;
}

// Picking the first entry, which stands for no port, jumps back to the entry of the port in use.
// If that port has no entry, the selection stays where the user put it.
void ConfigForm::onListClicked() {
    if (loading_ || context_.port.isOpen()) return;
    if (portList_->currentIndex() > 0) return;  // a port or an adapter: the choice stands
    const int entry = entryForPort(list_, currentPort_);
    if (entry >= 0) portList_->setCurrentIndex(entry);
}

void ConfigForm::relinkByName() {
    QStringList failures;
    // Each link is tried even after another has failed, and the failures are shown together in one
    // message. The loop refers into list_, so Load may replace that list only after it has ended.
    for (const KernelLink& link : list_.kernelLinks) {
        QString error;
        const SerialAdapter* adapter = adapterFor(list_.adapters, link.byIdPath);
        if (adapter && linkPortTo(link.port, *adapter, &error)) continue;
        failures << QCoreApplication::translate("app", kNotLinked)
                        .arg(link.port)
                        .arg(link.byIdPath, error);
    }
    if (!failures.isEmpty())
        context_.prompts.message(failures.join(QLatin1Char('\n')), windowTitle());
    Load();
}

// An entry with its own number returns it untouched. For an adapter without one, if 3 is the
// lowest free number, the adapter is linked to port 3 and 3 is returned. The link is made here,
// before the config file is written, so it exists even if that write then fails.
int ConfigForm::portOfChoice(const PortChoice& choice) {
    if (choice.port > 0 || !choice.adapter) return choice.port;
    const int port = lowestFreePort();
    QString error;
    if (port == 0) {
        context_.prompts.message(
            QCoreApplication::translate("app", kNoFreePort).arg(choice.adapter->title),
            windowTitle());
        return 0;
    }
    if (!linkPortTo(port, *choice.adapter, &error)) {
        context_.prompts.message(QCoreApplication::translate("app", kNotLinked)
                                     .arg(port)
                                     .arg(choice.adapter->title, error),
                                 windowTitle());
        return 0;
    }
    return port;
}

void ConfigForm::accept() {
    // An open port keeps its number: OK just closes the dialog, with no write and no call to
    // onPortStored.
    if (context_.port.isOpen()) {
        QDialog::accept();
        return;
    }
    const int index = portList_->currentIndex();
    // Index 0, no selection (-1) and an index past the choices all give an empty choice, which the
    // next check turns down.
    const PortChoice choice =
        index > 0 && index < list_.choices.size() ? list_.choices.at(index) : PortChoice{};
    if (choice.port == 0 && !choice.adapter) {
        context_.prompts.beep();
        QString shown = portList_->currentText();
        while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
        context_.prompts.message(
            QCoreApplication::translate("app", "\"%1\" is not a valid comport.").arg(shown),
            QCoreApplication::translate("app", "Invalid Cmport"));
        // A refused entry closes the dialog and leaves the port as it was, whereas a failed link
        // below keeps it open for another choice.
        QDialog::accept();
        return;
    }
    const int port = portOfChoice(choice);
    if (port == 0) return;  // told; nothing stored, the user may choose again
    const QString entry = QString::number(port);
    QString error;
    QString note;
    if (!writePortConfig(context_.programFolder, entry, &error)) {
        // The port works, only the file cannot be written: the choice holds
        // for this run, and the user learns which folder to fix.
        const QString folder =
            QDir::toNativeSeparators(QFileInfo(context_.programFolder).absoluteFilePath());
        const QString file = QLatin1String(kConfigFileName);
        // All four texts go into one arg call, so a folder whose name contains "%3" is shown as it
        // is and not filled with the error.
        context_.prompts.message(
            QCoreApplication::translate("app", kNotSaved).arg(file, folder, error, entry),
            windowTitle());
        note = QCoreApplication::translate("app", kThisRunOnly).arg(entry, file, folder);
    }
    context_.port.setPortNumber(port);
    // Must come before QDialog::accept, which ends in done: with the old number still in
    // currentPort_, done would undo the choice just made.
    currentPort_ = context_.port.portNumber();
    // Runs for a saved choice and for one that holds for this run only; the note is empty in the
    // first case.
    if (onPortStored) onPortStored(note);
    QDialog::accept();
}

// OK, Escape and the close button all end here. After a cancel, currentPort_ is still the number
// Load read, so the port goes back to that.
void ConfigForm::done(int result) {
    context_.port.setPortNumber(currentPort_);
    QDialog::done(result);
}

}  // namespace korv
