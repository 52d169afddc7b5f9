#pragma once
// The port dialog: lists the numbered ports and the serial adapters by
// name, names the programs that hold one, gives an adapter without a number
// the lowest free one, stores the chosen port in config.txt and enables
// "Program Radio". A choice that cannot be stored holds for this run. A
// port linked to a kernel name is offered a link by the adapter's name.

#include "AppContext.h"
#include "PortList.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace korv {

class ConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit ConfigForm(AppContext& context, QWidget* parent = nullptr);

    // The dialog's load: probe the ports and fill the list. Runs at each showing.
    void Load();
    QComboBox* portList() const { return portList_; }
    // Who holds the ports another program reads from, and the ports linked
    // to a kernel name; hidden when there is nothing to say.
    QLabel* heldPortsNote() const { return heldNote_; }
    // Links the ports linked to a kernel name by their adapters' by-id
    // names; shown only when there are such ports.
    QPushButton* relinkButton() const { return relinkButton_; }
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
    void relinkByName();
    // The port number of the chosen entry: its own, or the lowest free one
    // linked to its adapter; 0 (told in a message) when that fails.
    int portOfChoice(const PortChoice& choice);

    AppContext& context_;
    QComboBox* portList_;
    QLabel* heldNote_;
    QPushButton* relinkButton_;
    PortList list_;
    int currentPort_ = 1;
    bool loading_ = false;
};

}  // namespace korv
