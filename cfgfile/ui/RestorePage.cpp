/*
 * Lays out two option buttons that act as push buttons, each with a wrapped text beside it, above
 * a progress bar. A click on a button runs onRestoreChosen and then clears the button. The texts
 * are labels watched by eventFilter, which turns a full left click on one into click() on its
 * button, so both routes end in the same handler. The bar starts hidden, and the code here only
 * sets its value; showing it is left to users of progressBar().
 */
#include "RestorePage.h"

#include "Hex.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korv {

namespace {

// clang-format off
const char* const kFullRestoreText = QT_TRANSLATE_NOOP("cfgfile", "Check this option to restore the EEPROM in the radio. This INCLUDES power settings and squelch settings.");
const char* const kPartialRestoreText = QT_TRANSLATE_NOOP("cfgfile", "Check this option to restore the EEPROM in the radio. This EXCLUDES power settings and squelch settings.");
// clang-format on

// A button without a caption; its explanation stands at its right.
QRadioButton* makeChoice(const QString& name, QWidget* parent) {
    auto* button = new QRadioButton(parent);
    button->setObjectName(name);
    // Each click starts a restore, after which the button is cleared again;
    // an auto-exclusive button could not be cleared.
    button->setAutoExclusive(false);
    return button;
}

QLabel* makeExplanation(const QString& name, const char* text, QWidget* parent) {
    // The context must be the one given to QT_TRANSLATE_NOOP above, or the lookup finds no
    // translation and the English text is shown.
    auto* label = new QLabel(QCoreApplication::translate("cfgfile", text), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

RestorePage::RestorePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RestorePage"));
    auto* heading = new QLabel(
        QCoreApplication::translate("cfgfile", "Restoring EEPROM from config file"), this);
    heading->setObjectName(QStringLiteral("RestoreHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);

    fullRestoreButton_ = makeChoice(QStringLiteral("OPT_FRestore"), this);
    partialRestoreButton_ = makeChoice(QStringLiteral("OPT_PRestore"), this);
    fullRestoreText_ = makeExplanation(QStringLiteral("FRestoreText"), kFullRestoreText, this);
    partialRestoreText_ =
        makeExplanation(QStringLiteral("PRestoreText"), kPartialRestoreText, this);
    QLabel* fullText = fullRestoreText_;
    QLabel* partialText = partialRestoreText_;
    // A click on the text chooses too, as on a radio button's caption.
    fullText->installEventFilter(this);
    partialText->installEventFilter(this);
    // The options have no caption of their own: their explanations name them.
    fullText->setBuddy(fullRestoreButton_);
    partialText->setBuddy(partialRestoreButton_);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->hide();

    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(10);
    choices->setVerticalSpacing(24);
    choices->setColumnStretch(1, 1);
    // Aligned to the top, the button stays level with the first line when its text wraps.
    choices->addWidget(fullRestoreButton_, 0, 0, Qt::AlignTop);
    choices->addWidget(fullText, 0, 1);
    choices->addWidget(partialRestoreButton_, 1, 0, Qt::AlignTop);
    choices->addWidget(partialText, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(heading);
    layout->addSpacing(30);
    layout->addLayout(choices);
    layout->addSpacing(30);
    layout->addWidget(progressBar_);
    layout->addStretch();

    for (QRadioButton* option : {fullRestoreButton_, partialRestoreButton_}) {
        // `option` is captured by value because the loop variable is gone by the time a click
        // comes.
        connect(option, &QRadioButton::clicked, this, [this, option] {
            if (!onRestoreChosen) return;
            onRestoreChosen(option == fullRestoreButton_);
            // Clearing emits toggled but not clicked, so this does not start a second restore.
            option->setChecked(false);
        });
    }
}

bool RestorePage::eventFilter(QObject* watched, QEvent* event) {
    QRadioButton* option = watched == fullRestoreText_      ? fullRestoreButton_
                           : watched == partialRestoreText_ ? partialRestoreButton_
                                                            : nullptr;
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!option || (!press && event->type() != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    // As a button takes a click: the left button pressed and let go over the text.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* text = static_cast<QLabel*>(watched);
    // A disabled option makes its text inert too.
    const bool over = mouse->button() == Qt::LeftButton &&
                      text->rect().contains(mouse->position().toPoint()) && option->isEnabled();
    if (press) {
        // A press with another button, even while the left one is held, forgets the earlier press,
        // so the release that follows does not count as a click.
        pressedText_ = over ? text : nullptr;
        return over;
    }
    // The label that took the press also gets the release, even outside its bounds; dragging off
    // the text before letting go therefore cancels the click.
    const bool clicked = over && pressedText_ == text;
    // Forgotten before click(), which returns only after onRestoreChosen has, so no old press is
    // pending while that runs.
    pressedText_ = nullptr;
    if (!clicked) return false;
    // click() does not move the focus as a real mouse click would.
    option->setFocus(Qt::MouseFocusReason);
    option->click();
    return true;
}

void RestorePage::setProgressValue(double value) {
    // The cast alone would cut 62.7 down to 62. QProgressBar ignores values outside its range of 0
    // to 100, so 104 would leave the bar where it was.
    progressBar_->setValue(static_cast<int>(roundHalfEven(value)));
}

}  // namespace korv
