#pragma once
// The exit dialog of the main window: save the radio's configuration to a
// file first, just exit, or go back to work.

#include "AppContext.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace korv {

class NormExit : public QDialog {
    Q_OBJECT
public:
    NormExit(AppContext& context, QWidget* mainWindow);

    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* exitButton() const { return exitButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // "Save Config" stays disabled until the program gives it the routine
    // that saves a fresh dump to a file the user names.
    void setSaveConfigFile(std::function<void()> save);
    // Escape and the close box mean "Cancel": closing the dialog any other
    // way would leave both windows locked.
    void reject() override;

signals:
    // "Cancel": the main window goes back to the user, before the dialog hides.
    void cancelled();

private:
    AppContext& context_;
    std::function<void()> saveConfigFile_;
    QPushButton* saveButton_;
    QPushButton* exitButton_;
    QPushButton* cancelButton_;
};

}  // namespace korv
