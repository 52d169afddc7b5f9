/*
 * Asks how to leave the program: each button leads to the session's end or back to the main
 * window. Save runs the stored routine under the busy lock and then ends the program, Exit ends it
 * directly, and Cancel goes through reject(). The save routine must be handed over first, as the
 * button stays disabled without it.
 */
#include "NormExit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korv {

NormExit::NormExit(AppContext& context, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context) {
    setObjectName(QStringLiteral("NormExit"));
    setWindowTitle(QCoreApplication::translate("app", "Normal Program Exit"));
    // Not modal: TabForm locks its own window with the busy lock before it shows this dialog.
    setModal(false);

    auto* text =
        new QLabel(QCoreApplication::translate("app",
                                               "Do you wish to save the radio configuration in a "
                                               "file, or do you just want to exit the program?"),
                   this);
    text->setWordWrap(true);
    saveButton_ = new QPushButton(QCoreApplication::translate("app", "Save Config"), this);
    saveButton_->setObjectName(QStringLiteral("Command1"));
    saveButton_->setEnabled(false);
    exitButton_ = new QPushButton(QCoreApplication::translate("app", "Exit"), this);
    exitButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_ = new QPushButton(QCoreApplication::translate("app", "Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command3"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton_);
    buttons->addWidget(exitButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // The larger of each dimension counts: a hint of 380 by 140 gives 420 by 140.
    setFixedSize(sizeHint().expandedTo(QSize(420, 120)));

    connect(saveButton_, &QPushButton::clicked, this, [this] {
        if (!saveConfigFile_) return;
        {
            // The inner block releases the lock before endProgram(), which does not return in
            // QtProgramEnd, so no destructor would run after it.
            const BusyScope busy(context_.session);
            saveConfigFile_();
        }
        context_.programEnd.endProgram();
    });
    connect(exitButton_, &QPushButton::clicked, this, [this] { context_.programEnd.endProgram(); });
    connect(cancelButton_, &QPushButton::clicked, this, &NormExit::reject);
}

void NormExit::reject() {
    emit cancelled();
    QDialog::reject();
}

// An empty function disables the button again.
void NormExit::setSaveConfigFile(std::function<void()> save) {
    saveConfigFile_ = std::move(save);
    saveButton_->setEnabled(static_cast<bool>(saveConfigFile_));
}

}  // namespace korv
