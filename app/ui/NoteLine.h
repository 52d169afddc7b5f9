#pragma once
// One line at the foot of a window that tells the user something without a
// dialog to dismiss. It never widens its window: a text longer than the line
// is cut short with an ellipsis and shown whole in its tool tip.

#include <QLabel>

namespace korv {

class NoteLine : public QLabel {
    Q_OBJECT
public:
    explicit NoteLine(QWidget* parent = nullptr);

    void setNote(const QString& note);
    QString note() const { return note_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString note_;
};

}  // namespace korv
