#pragma once
// Enter and the keypad's Enter press the focused button, as Space does, in
// every window of the program; a keyboard user need not know which of the
// two keys a button takes.

#include <QObject>

namespace korv {

class ButtonKeys : public QObject {
    Q_OBJECT
public:
    // Watches the whole application's keys for as long as it lives.
    explicit ButtonKeys(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace korv
