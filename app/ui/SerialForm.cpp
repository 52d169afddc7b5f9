#include "SerialForm.h"

#include "Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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

void appendAtEnd(QPlainTextEdit* pane, const QString& text) {
    QTextCursor cursor = pane->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    pane->setTextCursor(cursor);  // caret to the end, so the pane follows the traffic
}

}  // namespace

SerialForm::SerialForm(SerialLink& link, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link) {
    setObjectName(QStringLiteral("SerialForm"));
    setWindowTitle(QStringLiteral("Serial Programming Screen"));
    resize(twips(7200), twips(5400));

    text1_ = makePane(QStringLiteral("Text1"), this);
    text1_->setPlainText(link.statusText());
    text2_ = makePane(QStringLiteral("Text2"), this);
    check1_ = new QCheckBox(QStringLiteral("Show Data on Screen"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(link.showData());
    auto* delayLabel = new QLabel(QStringLiteral("Character Delay"), this);
    slider1_ = new QSlider(Qt::Horizontal, this);
    slider1_->setObjectName(QStringLiteral("Slider1"));
    slider1_->setRange(1, 100);
    slider1_->setValue(link.characterDelay());
    auto* command1 = new QPushButton(QStringLiteral("Clear and Continue"), this);
    command1->setObjectName(QStringLiteral("Command1"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(text1_, 0, 0, 1, 3);
    grid->addWidget(text2_, 1, 0, 1, 3);
    grid->addWidget(check1_, 2, 0);
    grid->addWidget(delayLabel, 2, 1, Qt::AlignRight);
    grid->addWidget(slider1_, 2, 2);
    grid->addWidget(command1, 3, 2);

    connect(check1_, &QCheckBox::toggled, this, [this](bool on) { link_.setShowData(on); });
    connect(slider1_, &QSlider::valueChanged, this,
            [this](int ms) { link_.setCharacterDelay(ms); });
    connect(command1, &QPushButton::clicked, this, [this] { link_.clearPanes(); });
    connect(&link, &SerialLink::statusReplaced, text1_, &QPlainTextEdit::setPlainText);
    connect(&link, &SerialLink::statusAppended, this,
            [this](const QString& text) { appendAtEnd(text1_, text); });
    connect(&link, &SerialLink::replyAppended, this,
            [this](const QString& text) { appendAtEnd(text2_, text); });
    connect(&link, &SerialLink::panesCleared, this, [this] {
        text1_->clear();
        text2_->clear();
    });
    connect(&link, &SerialLink::raiseRequested, this, [this] {
        if (isVisible()) raise();
    });
}

void SerialForm::showDiagnostic() {
    show();
    raise();
    activateWindow();
}

}  // namespace korv
