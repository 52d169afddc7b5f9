/*
 * Builds a grid with a TX and an RX box for each channel and looks at each key press before the
 * box gets it. A printable key may first bring a "." into the box's text. Enter instead hands the
 * text to the attached frequency entry, by way of keepChange when that is set. The saved text
 * shared with boxes_ goes along as the text before the change, and the entry updates it. Until
 * attach() has been called, Enter programs nothing.
 */
#include "FrequencyPage.h"

#include "FrequencyEntry.h"
#include "SpokenName.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace korv {

namespace {

constexpr int kBoxWidth = 110;

QLabel* makeCaption(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLineEdit* makeBox(const QString& name, const QString& toolTip, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(kBoxWidth);
    return box;
}

}  // namespace

FrequencyPage::FrequencyPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrequencyPage"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    // The table stands in the middle of the page.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(0, 1);
    // Row 1 holds the captions and channel index i stands in row i + 2, so indexes 0 to 7 fill
    // rows 2 to 9 and the empty row 10 takes the stretch. Another row under the channels would
    // have to move this one.
    grid->setRowStretch(kChannelCount + 2, 1);

    // The context "freq" is given by hand; tr() would look these texts up under the class name
    // instead.
    const QString txCaption = QCoreApplication::translate("freq", "TX Frequency (MHz)");
    const QString rxCaption = QCoreApplication::translate("freq", "RX Frequency (MHz)");
    grid->addWidget(makeCaption(QStringLiteral("TxColumnCaption"), txCaption, this), 1, 2);
    grid->addWidget(makeCaption(QStringLiteral("RxColumnCaption"), rxCaption, this), 1, 3);
    const QString txTip = QCoreApplication::translate("freq", "Transmit Frequency in MHz");
    const QString rxTip = QCoreApplication::translate("freq", "Receive Frequency in MHz");
    for (int i = 0; i < kChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        channelLabels_[at] =
            new QLabel(QCoreApplication::translate("freq", "Channel %1").arg(i + 1), this);
        channelLabels_[at]->setObjectName(QStringLiteral("Label18(%1)").arg(i));
        txBoxes_[at] = makeBox(QStringLiteral("Text31(%1)").arg(i), txTip, this);
        rxBoxes_[at] = makeBox(QStringLiteral("Text32(%1)").arg(i), rxTip, this);
        // A screen reader names each box by its row and its column.
        const QString channel = channelLabels_[at]->text();
        txBoxes_[at]->setAccessibleName(channelBoxSpokenName(channel, txCaption));
        rxBoxes_[at]->setAccessibleName(channelBoxSpokenName(channel, rxCaption));
        grid->addWidget(channelLabels_[at], i + 2, 1);
        grid->addWidget(txBoxes_[at], i + 2, 2, Qt::AlignHCenter);
        grid->addWidget(rxBoxes_[at], i + 2, 3, Qt::AlignHCenter);
        boxes_.add(txBoxes_[at]);
        boxes_.add(rxBoxes_[at]);
        txBoxes_[at]->installEventFilter(this);
        rxBoxes_[at]->installEventFilter(this);
    }
}

// Tells the direction and the zero-based channel by comparing pointers. When it returns false,
// isTx and channel are left as the caller set them.
bool FrequencyPage::boxOf(QObject* watched, bool& isTx, int& channel) const {
    for (int i = 0; i < kChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (watched == txBoxes_[at] || watched == rxBoxes_[at]) {
            isTx = watched == txBoxes_[at];
            channel = i;
            return true;
        }
    }
    return false;
}

// Runs before the box handles the key, so box->text() here doesn't yet hold the typed character.
// Returning false lets the box go on and insert it.
bool FrequencyPage::eventFilter(QObject* watched, QEvent* event) {
    bool isTx = false;
    int channel = 0;
    if (!boxOf(watched, isTx, channel)) return QWidget::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    int code = 0;
    if (enter) {
        code = 13;
    } else if (key->key() == Qt::Key_Backspace) {
        // Backspace needs its own case because its text is a control character, which the
        // isPrint() test below turns away. Keys without printable text, such as the arrows, keep
        // code 0 and skip EnterFreq.
        code = 8;
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        code = key->text().at(0).unicode();
    }
    if (code != 0) EnterFreq(code, isTx, box, channel);
    if (enter) EntryBoxes::entryTaken(box);
    return enter;  // the box never receives Enter
}

void FrequencyPage::attach(FrequencyEntry& entry, FrequencyEntryView& view) {
    entry_ = &entry;
    view_ = &view;
}

void FrequencyPage::EnterFreq(int keyCode, bool isTx, QLineEdit* box, int channel) {
    constexpr int kEnter = 13;
    constexpr int kBackspace = 8;
    constexpr int kPoint = 46;
    if (keyCode == kBackspace || keyCode == kPoint) return;  // the box handles them itself
    if (keyCode == kEnter) {
        takeEntry(isTx, box, channel);
        return;
    }
    // A typed character replaces the selection, so it will land at the selection's start, wherever
    // the cursor stands.
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const AutoDot dot = autoDot(box->text(), caret);
    if (dot.inserted) {
        box->setText(dot.text);
        // setText() leaves the cursor at the end of the text; the typed character still has to go
        // in at the caret autoDot worked out.
        box->setCursorPosition(dot.caret);
    }
}

// attach() sets entry_ and view_ together, so the one test covers both. The change is named by the
// channel's number, so index 1 in the TX column gives "channel 2 TX".
void FrequencyPage::takeEntry(bool isTx, QLineEdit* box, int channel) {
    if (!entry_) return;
    const QString control = QStringLiteral("channel %1 %2")
                                .arg(channel + 1)
                                .arg(isTx ? QStringLiteral("TX") : QStringLiteral("RX"));
    // Worked out before the work runs, because keepChange is given the new text along with the
    // work; no value becomes an empty text.
    const QString to = entry_->shownAfter(box->text()).value_or(QString());
    // The work holds references to this call's locals, so keepChange has to run it before
    // returning and must not store it for later.
    keep(control, SavedFreqText, to,
         [&] { entry_->takeEntry(box->text(), isTx, channel, *view_, SavedFreqText); });
}

void FrequencyPage::keep(const QString& control, const QString& from, const QString& to,
                         const std::function<void()>& work) {
    if (keepChange) {
        keepChange(control, from, to, work);
    } else {
        work();
    }
}

std::array<QString, FrequencyPage::kChannelCount> FrequencyPage::txTexts() const {
    std::array<QString, kChannelCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = txBoxes_[i]->text();
    return texts;
}

void FrequencyPage::setChannels3To8Enabled(bool enabled) {
    // Indexes count from 0, so channel 3 is index 2; channels 1 and 2 are never touched.
    for (std::size_t i = 2; i < kChannelCount; ++i) {
        for (QWidget* control :
             {static_cast<QWidget*>(channelLabels_[i]), static_cast<QWidget*>(txBoxes_[i]),
              static_cast<QWidget*>(rxBoxes_[i])})
            control->setEnabled(enabled);
    }
}

bool FrequencyPage::channels3To8Enabled() const {
    // Asks only about the box and its parents below this page. A plain isEnabled() would also turn
    // false while the page or the main window is disabled, and the channels would seem switched
    // off.
    return txBoxes_[2]->isEnabledTo(this);
}

}  // namespace korv
