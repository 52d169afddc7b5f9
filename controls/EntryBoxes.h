#pragma once
// Boxes that take an entry only on Enter. A box the user leaves with other
// text gets back the text it had when it got the focus or took its last
// entry. Losing the focus because the window was locked for a radio exchange
// is not leaving: the box gets the focus back, text untouched, when the
// window is unlocked (resumeFocus).

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace korv {

class EntryBoxes : public QObject {
    Q_OBJECT
public:
    void add(QLineEdit* box);
    void resumeFocus();

    // Shared by the group: only one box has the focus at a time.
    QString savedText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> suspended_;
};

}  // namespace korv
