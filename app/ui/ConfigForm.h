#pragma once
// The port dialog: lists the ports 1 to 9 that can be opened, stores the
// chosen one in config.txt and enables "Program Radio".

#include "AppContext.h"

#include <QDialog>

#include <functional>

class QComboBox;

namespace korv {

class ConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit ConfigForm(AppContext& context, QWidget* parent = nullptr);

    // The dialog's load: probe the ports and fill the list. Runs at each showing.
    void Load();
    QComboBox* portList() const { return portList_; }
    // "OK".
    void accept() override;

    // Enables "Program Radio" on the start-up window.
    std::function<void()> onPortStored;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void onListClicked();

    AppContext& context_;
    QComboBox* portList_;
    int currentPort_ = 1;
    bool loading_ = false;
};

}  // namespace korv
