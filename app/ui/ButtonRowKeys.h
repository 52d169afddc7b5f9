#pragma once
// The arrow keys on a row of buttons move the focus along the row and never
// out of it: Left and Up to the button before, Right and Down to the one
// after, and no further at either end. Left to themselves, buttons pass the
// focus on along the window's tab ring, from the row's first button back
// into the last control of a page.

#include <QList>
#include <QObject>

class QAbstractButton;

namespace korv {

class ButtonRowKeys : public QObject {
    Q_OBJECT
public:
    // `row` in its order on the screen; the keys are watched for as long as
    // this lives.
    ButtonRowKeys(const QList<QAbstractButton*>& row, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAbstractButton*> row_;
};

}  // namespace korv
