#include "SettingsPage.h"

#include "OptionSettings.h"
#include "RadioDecoding.h"
#include "SummaryLayout.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstring>
#include <vector>

namespace korv {

namespace {

// The timeout box in the programming record.
constexpr const char* kTimeoutSecondsControl = "TX Timeout Timer seconds";

// "Option13" -> 13.
std::size_t optionNumber(const char* name) {
    return static_cast<std::size_t>(QByteArray(name + std::strlen("Option")).toInt());
}

// The pairs whose frames stand in `column`, top to bottom (OptionPairs.h).
std::vector<std::size_t> pairsIn(SettingsColumn column) {
    // Collects table indexes, not the pairs themselves, because frames_ and pairLayouts_ use the
    // same index. The sort does not keep the order of equal rows, so pairs sharing a column need
    // different row numbers.
    std::vector<std::size_t> pairs;
    for (std::size_t i = 0; i < kOptionPairCount; ++i) {
        if (kOptionPairs[i].place.column == column) pairs.push_back(i);
    }
    std::sort(pairs.begin(), pairs.end(), [](std::size_t a, std::size_t b) {
        return kOptionPairs[a].place.row < kOptionPairs[b].place.row;
    });
    return pairs;
}

QVBoxLayout* newColumn() {
    // The layout has no parent yet; it gets its owner when the caller adds it to another layout.
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    return column;
}

}  // namespace

// Text15 as the timeout routine sees it.
class SettingsPage::TimeoutBox final : public TimeoutBoxView {
public:
    // Holds a reference, so the line edit must outlive this view.
    explicit TimeoutBox(QLineEdit& box) : box_(box) {}
    QString text() const override { return box_.text(); }
    void setText(const QString& text) override { box_.setText(text); }
    void setEnabled(bool enabled) override { box_.setEnabled(enabled); }

private:
    QLineEdit& box_;
};

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsPage"));
    // All pairs are built before anything is placed, because the timeout box and the columns below
    // need the finished frames and button layouts.
    for (std::size_t i = 0; i < kOptionPairCount; ++i) {
        buildPair(i);
    }
    addTimeoutBox(frames_[kTxTimeoutPair]);

    // Pairs with long captions stack their buttons to keep the columns narrow.
    auto placeColumn = [this](SettingsColumn place) {
        QVBoxLayout* column = newColumn();
        for (const std::size_t pair : pairsIn(place)) {
            if (kOptionPairs[pair].place.stacked)
                pairLayouts_[pair]->setDirection(QBoxLayout::TopToBottom);
            column->addWidget(frames_[pair]);
        }
        // The stretch at the end takes up spare height, so the frames stay together at the top.
        column->addStretch();
        return column;
    };
    auto* rightColumns = new QHBoxLayout;
    rightColumns->setSpacing(10);
    rightColumns->addLayout(placeColumn(SettingsColumn::Middle), 1);
    rightColumns->addLayout(placeColumn(SettingsColumn::Right), 1);
    QVBoxLayout* rightSide = newColumn();
    rightSide->addLayout(rightColumns);
    for (const std::size_t pair : pairsIn(SettingsColumn::Foot))
        rightSide->addWidget(frames_[pair]);
    rightSide->addStretch();

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(10);
    // Left gets one part of the width and the right side two, which Middle and Right share
    // equally, so each column tends towards a third. The Foot frames run under Middle and Right
    // together.
    page->addLayout(placeColumn(SettingsColumn::Left), 1);
    page->addLayout(rightSide, 2);
}

// Defined here and not in the header because destroying the owned TimeoutBox needs its full
// definition, which stands in this file.
SettingsPage::~SettingsPage() = default;

void SettingsPage::attach(RadioSession& session, RadioMemory& memory) {
    // The view must exist first, since the settings are given a reference to it.
    timeoutBox_ = std::make_unique<TimeoutBox>(*timeoutSecondsBox_);
    settings_ = std::make_unique<OptionSettings>(session, memory, *timeoutBox_);
}

// Buttons are numbered from 1 and stored from 0: Option13 is at index 12.
QRadioButton* SettingsPage::option(int number) const {
    return options_.at(static_cast<std::size_t>(number - 1));
}

void SettingsPage::showOptions(const OptionByteValues& bytes) {
    // Checking a button that was not checked fires toggled, so after attach this also runs
    // optionClicked as if the user had selected it. A button that is already checked stays silent.
    for (const OptionReading& reading : optionReadings())
        option(static_cast<int>(optionNumber(selectedButton(reading, bytes).name)))
            ->setChecked(true);
}

void SettingsPage::showTimeout(const TimeoutSetting& timeout) {
    const OptionPair& pair = kOptionPairs[kTxTimeoutPair];
    // The text goes in before the button is selected, because selecting it can run the settings'
    // click routine, which reads the box through TimeoutBox.
    timeoutSecondsBox_->setText(timeout.boxText);
    option(static_cast<int>(optionNumber(timeout.on ? pair.first.name : pair.second.name)))
        ->setChecked(true);
    // Comes last so that the reading decides whether the box is enabled, whatever the click
    // routine set before.
    timeoutSecondsBox_->setEnabled(timeout.on);
}

// One frame with its two buttons side by side; the frame makes them exclusive.
void SettingsPage::buildPair(std::size_t index) {
    const OptionPair& pair = kOptionPairs[index];
    auto* frame = new QGroupBox(QCoreApplication::translate("image", pair.frameCaption), this);
    frame->setObjectName(QLatin1String(pair.frameName));
    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    buttons->setContentsMargins(8, 2, 8, 4);
    for (const OptionButtonSpec* spec : {&pair.first, &pair.second}) {
        auto* button = new QRadioButton(QCoreApplication::translate("image", spec->caption), frame);
        button->setObjectName(QLatin1String(spec->name));
        // "On" and "Off" say little alone: a screen reader hears the setting too.
        //: An option button's spoken name: %1 the setting (its frame), %2 the button.
        button->setAccessibleName(
            QCoreApplication::translate("tuning", "%1: %2").arg(frame->title(), button->text()));
        options_.at(optionNumber(spec->name) - 1) = button;
        buttons->addWidget(button);
        watchButton(button);
    }
    frames_[index] = frame;
    pairLayouts_[index] = buttons;
}

// The timeout in seconds follows the pair's two buttons on the same row.
void SettingsPage::addTimeoutBox(QGroupBox* frame) {
    auto* caption =
        new QLabel(QCoreApplication::translate("tuning", "Timeout Time  1 - 255 (s)"), frame);
    caption->setObjectName(QStringLiteral("TimeoutTimeCaption"));
    timeoutSecondsBox_ = new QLineEdit(frame);
    timeoutSecondsBox_->setObjectName(QStringLiteral("Text15"));
    timeoutSecondsBox_->setAlignment(Qt::AlignRight);
    timeoutSecondsBox_->setFixedWidth(44);
    caption->setBuddy(timeoutSecondsBox_);
    boxes_.add(timeoutSecondsBox_);
    // Enter is caught in eventFilter, which acts on this box alone.
    timeoutSecondsBox_->installEventFilter(this);
    QBoxLayout* row = pairLayouts_[kTxTimeoutPair];
    row->addSpacing(24);
    row->addWidget(caption);
    row->addWidget(timeoutSecondsBox_);
    row->addStretch();
}

// A button's Click comes when it is selected, by the user or from code (as
// reading the radio does), and when the user clicks it while it is selected.
void SettingsPage::watchButton(QRadioButton* button) {
    // Qt sends pressed, then toggled if the state changes, then clicked. Clearing the mark at each
    // press matters after a selection from code, which sends no clicked: otherwise the mark would
    // still be set, and the user's next click on that button would be ignored.
    connect(button, &QAbstractButton::pressed, this, [this] { toggledSincePress_ = nullptr; });
    connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
        // The button that loses the selection sends toggled as well; ignoring it makes one change
        // of the pair run once.
        if (!checked) return;
        toggledSincePress_ = button;
        optionClicked(button, true);
    });
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        // Clicking an unselected button has just run through toggled, so it stops here. Clicking
        // the selected one sends no toggled, the mark is null, and its value is written again.
        if (toggledSincePress_ == button) return;  // its selection already ran
        optionClicked(button, false);
    });
}

void SettingsPage::keep(const char* control, const QString& from, const QString& to,
                        const std::function<void()>& work) {
    // The record keeps the program's own words, never a translation.
    if (keepChange) {
        keepChange(QLatin1String(control), from, to, work);
    } else {
        work();
    }
}

void SettingsPage::optionClicked(const QAbstractButton* button, bool selected) {
    if (!settings_) return;
    const QByteArray name = button->objectName().toLatin1();
    const std::size_t index = optionPairOfButton(name.constData());
    if (index >= kOptionPairCount) return;
    const OptionPair& pair = kOptionPairs[index];
    const bool first = name == pair.first.name;
    const char* word = first ? pair.first.caption : pair.second.caption;
    // Selected, it took over from the other button; clicked again, it writes its own value again.
    const char* before = selected ? (first ? pair.second.caption : pair.first.caption) : word;
    runClick(name, QLatin1String(before));
}

void SettingsPage::writeAgain(const QString& button, const QString& radioHolds) {
    if (!settings_) return;
    runClick(button.toLatin1(), radioHolds);
}

void SettingsPage::runClick(const QByteArray& name, const QString& from) {
    const std::size_t index = optionPairOfButton(name.constData());
    if (index >= kOptionPairCount) return;
    const OptionPair& pair = kOptionPairs[index];
    const char* word = name == pair.first.name ? pair.first.caption : pair.second.caption;
    std::optional<OptionClick> click;
    keep(pair.frameCaption, from, QLatin1String(word),
         [&] { click = settings_->Click(QLatin1String(name)); });
    if (!click) return;
    emit settingClicked(QLatin1String(name));
    if (click->channels3To8) emit enableChannels3To8(*click->channels3To8);
    emit showOnSummary(click->summaryLabel, click->summaryText);
}

void SettingsPage::takeTimeoutEntry() {
    if (!settings_) return;
    const QString text = timeoutSecondsBox_->text();
    bool taken = false;
    keep(kTimeoutSecondsControl, SavedBoxText, text,
         [&] { taken = settings_->EnterTimeout(text); });
    if (!taken) return;
    SavedBoxText = text;
    emit showOnSummary(summaryValueName(kOptionPairs[kTxTimeoutPair].summaryLabel, 1),
                       text + QCoreApplication::translate("image", kTimeoutSecondsSuffix));
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != timeoutSecondsBox_) return QWidget::eventFilter(watched, event);
    // A filter sees keys sent to a disabled box too (locked for an exchange).
    if (event->type() != QEvent::KeyPress || !timeoutSecondsBox_->isEnabled()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    takeTimeoutEntry();
    // Called for a refused entry too, since takeTimeoutEntry does not report its outcome.
    EntryBoxes::entryTaken(timeoutSecondsBox_);
    return true;  // the box never receives Enter
}

}  // namespace korv
