#pragma once
// The port dialog: lists the ports 1 to 9 that can be opened, names the
// programs that hold a port, stores the chosen one in config.txt and enables
// "Program Radio". A choice that cannot be stored holds for this run.

#include "AppContext.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;

namespace korv {

class ConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit ConfigForm(AppContext& context, QWidget* parent = nullptr);

    // The dialog's load: probe the ports and fill the list. Runs at each showing.
    void Load();
    QComboBox* portList() const { return portList_; }
    // Who holds the ports another program reads from; hidden when none is.
    QLabel* heldPortsNote() const { return heldNote_; }
    // "OK".
    void accept() override;

    // Enables "Program Radio" on the start-up window; `note` is empty, or
    // says that the choice holds for this run only.
    std::function<void(const QString& note)> onPortStored;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void onListClicked();

    AppContext& context_;
    QComboBox* portList_;
    QLabel* heldNote_;
    int currentPort_ = 1;
    bool loading_ = false;
};

}  // namespace korv
