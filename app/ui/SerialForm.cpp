/*
 * Shows the link's traffic and lets the user change how it is watched and paced. Text travels one
 * way, from the link through the monitor's signals into the two panes, while the check box and the
 * button act on the monitor and the slider on the link. The panes are filled whether or not the
 * window is visible, so opening it late still shows what came before.
 */
#include "SerialForm.h"

#include "Twips.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>

namespace korv {

namespace {

QPlainTextEdit* makePane(const QString& name, QWidget* parent) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(name);
    pane->setReadOnly(true);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setFont(QFont(QStringLiteral("Monospace")));
    return pane;
}

// Inserts at the end of the text, wherever the user had put the caret or a selection. Unlike
// appendPlainText, insertText starts no new paragraph, so pieces of one line that arrive
// separately stay on one line.
void appendAtEnd(QPlainTextEdit* pane, const QString& text) {
    QTextCursor cursor = pane->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    pane->setTextCursor(cursor);  // caret to the end, so the pane follows the traffic
}

}  // namespace

SerialForm::SerialForm(SerialLink& link, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link), monitor_(link) {
    setObjectName(QStringLiteral("SerialForm"));
    setWindowTitle(QCoreApplication::translate("app", "Serial Programming Screen"));

    // The panes have no caption on the screen; a screen reader names them.
    statusPane_ = makePane(QStringLiteral("Text1"), this);
    statusPane_->setAccessibleName(QCoreApplication::translate("app", "Link status"));
    // Status text the monitor already holds is copied once here; later changes arrive by the
    // signals connected below.
    statusPane_->setPlainText(monitor_.statusText());
    replyPane_ = makePane(QStringLiteral("Text2"), this);
    replyPane_->setAccessibleName(QCoreApplication::translate("app", "Radio replies"));
    showDataBox_ = new QCheckBox(QCoreApplication::translate("app", "Show Data on Screen"), this);
    showDataBox_->setObjectName(QStringLiteral("Check1"));
    showDataBox_->setChecked(monitor_.showData());
    auto* delayLabel = new QLabel(QCoreApplication::translate("app", "Character Delay"), this);
    characterDelaySlider_ = new QSlider(Qt::Horizontal, this);
    characterDelaySlider_->setObjectName(QStringLiteral("Slider1"));
    characterDelaySlider_->setRange(1, 100);
    // Set after the range, which would clamp it, and before valueChanged is connected, so building
    // the window writes nothing back to the link. A delay of 150 would show as 100 while the link
    // keeps 150 until the slider is moved.
    characterDelaySlider_->setValue(link.characterDelay());
    delayLabel->setBuddy(characterDelaySlider_);
    auto* clearButton =
        new QPushButton(QCoreApplication::translate("app", "Clear and Continue"), this);
    clearButton->setObjectName(QStringLiteral("Command1"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(statusPane_, 0, 0, 1, 3);
    grid->addWidget(replyPane_, 1, 0, 1, 3);
    grid->addWidget(showDataBox_, 2, 0);
    grid->addWidget(delayLabel, 2, 1, Qt::AlignRight);
    grid->addWidget(characterDelaySlider_, 2, 2);
    grid->addWidget(clearButton, 3, 2);
    // Fixed, so that the window manager adds no grip strip at its foot.
    setFixedSize(QSize(twips(7200), twips(5400)).expandedTo(minimumSizeHint()));

    connect(showDataBox_, &QCheckBox::toggled, this, [this](bool on) { monitor_.setShowData(on); });
    connect(characterDelaySlider_, &QSlider::valueChanged, this,
            [this](int ms) { link_.setCharacterDelay(ms); });
    // The button empties the monitor, not the panes; they follow on panesCleared, so both stay in
    // step.
    connect(clearButton, &QPushButton::clicked, &monitor_, &SerialMonitor::clearPanes);
    connect(&monitor_, &SerialMonitor::statusReplaced, statusPane_, &QPlainTextEdit::setPlainText);
    connect(&monitor_, &SerialMonitor::statusAppended, this,
            [this](const QString& text) { appendAtEnd(statusPane_, text); });
    connect(&monitor_, &SerialMonitor::replyAppended, this,
            [this](const QString& text) { appendAtEnd(replyPane_, text); });
    connect(&monitor_, &SerialMonitor::panesCleared, this, [this] {
        statusPane_->clear();
        replyPane_->clear();
    });
    connect(&monitor_, &SerialMonitor::raiseRequested, this, [this] {
        // A request to raise never opens a hidden window.
        if (isVisible()) raise();
    });
    // A look at the traffic ends as it began, from the keyboard.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Closing only hides the window, as WA_DeleteOnClose is not set; showDiagnostic() can bring it
    // back.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void SerialForm::showDiagnostic() {
    const QWidget* anchor = besideWindow ? besideWindow() : nullptr;
    // A window already on the screen stays where the user put it. Without a besideWindow function,
    // or when it returns null, no position is set here.
    if (!isVisible() && anchor && anchor->screen()) {
        move(placeBeside(anchor->frameGeometry(), frameGeometry().size(),
                         anchor->screen()->availableGeometry()));
    }
    show();
    raise();
    activateWindow();
}

}  // namespace korv
