#include "NormExit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korv {

NormExit::NormExit(AppContext& context, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context) {
    setObjectName(QStringLiteral("NormExit"));
    setWindowTitle(QStringLiteral("Normal Program Exit"));
    setModal(false);

    auto* text = new QLabel(QStringLiteral("Do you wish to save the radio configuration in a "
                                           "file, or do you just want to exit the program?"),
                            this);
    text->setWordWrap(true);
    command1_ = new QPushButton(QStringLiteral("Save Config"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setEnabled(false);
    command2_ = new QPushButton(QStringLiteral("Exit"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(QStringLiteral("Cancel"), this);
    command3_->setObjectName(QStringLiteral("Command3"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    buttons->addWidget(command3_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(420, 120)));

    connect(command1_, &QPushButton::clicked, this, [this] {
        if (!saveConfigFile_) return;
        saveConfigFile_();
        context_.session.EndBusy();
        context_.programEnd.endProgram();
    });
    connect(command2_, &QPushButton::clicked, this, [this] { context_.programEnd.endProgram(); });
    connect(command3_, &QPushButton::clicked, this, &NormExit::reject);
}

void NormExit::reject() {
    if (onCancel) onCancel();
    QDialog::reject();
}

void NormExit::setSaveConfigFile(std::function<void()> save) {
    saveConfigFile_ = std::move(save);
    command1_->setEnabled(static_cast<bool>(saveConfigFile_));
}

}  // namespace korv
