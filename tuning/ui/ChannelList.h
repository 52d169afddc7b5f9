#pragma once
// The alignment channel list: a drop-down list that announces when it is
// about to open, so its entries can be rebuilt with the current frequencies.

#include <QComboBox>

namespace korv {

class ChannelList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        emit aboutToOpen();
        QComboBox::showPopup();
    }

signals:
    void aboutToOpen();
};

}  // namespace korv
