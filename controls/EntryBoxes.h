#pragma once
// Controls that keep the focus through a radio exchange, and boxes that take
// an entry only on Enter.
//
// Locking the window for an exchange takes the focus away; that is not the
// user leaving: the control gets the focus back, text untouched, when the
// window is unlocked (resumeFocus). With undo on leave, a box the user leaves
// with other text gets back the text it had when it got the focus or took
// its last entry. After an Enter a box took, the box's whole text is
// selected (entryTaken), so the next typing replaces the entry instead of
// running on from it into another number.

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

namespace korv {

class EntryBoxes : public QObject {
    Q_OBJECT
public:
    explicit EntryBoxes(bool undoOnLeave = true) : undoOnLeave_(undoOnLeave) {}
    void add(QWidget* control);
    void resumeFocus();
    // Called by a page once it has dealt with an Enter in `box` (programmed,
    // cleared or refused); a box locked for an exchange took nothing.
    static void entryTaken(QLineEdit* box);

    // Shared by the group: only one box has the focus at a time.
    QString savedText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool undoOnLeave_;
    QPointer<QWidget> suspended_;
};

}  // namespace korv
