#include "SettingsPage.h"

#include "Hex.h"
#include "NumberText.h"
#include "OptionSettings.h"
#include "RadioDecoding.h"
#include "SummaryLayout.h"
#include "SummaryValues.h"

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
// The timeout box's "0" or nothing turns into the longest timeout when the
// timer is switched on.
const QString kLongestTimeout = QString::number(kLongestTxTimeout);

// "Option13" -> 13.
std::size_t optionNumber(const char* name) {
    return static_cast<std::size_t>(QByteArray(name + std::strlen("Option")).toInt());
}

// The pairs whose frames stand in `column`, top to bottom (OptionPairs.h).
std::vector<std::size_t> pairsIn(SettingsColumn column) {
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
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    return column;
}

}  // namespace

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsPage"));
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
    page->addLayout(placeColumn(SettingsColumn::Left), 1);
    page->addLayout(rightSide, 2);
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::attach(RadioSession& session, RadioMemory& memory) {
    session_ = &session;
    settings_ = std::make_unique<OptionSettings>(session, memory);
}

QRadioButton* SettingsPage::option(int number) const {
    return options_.at(static_cast<std::size_t>(number - 1));
}

QRadioButton* SettingsPage::option(SettingChoice choice) const {
    return option(static_cast<int>(optionNumber(optionButton(choice).name)));
}

void SettingsPage::showOptions(const OptionByteValues& bytes) {
    for (const OptionReading& reading : optionReadings())
        option({reading.setting, selectedState(reading, bytes)})->setChecked(true);
}

void SettingsPage::showTimeout(const TimeoutSetting& timeout) {
    using enum SettingState;
    timeoutSecondsBox_->setText(timeout.boxText);
    option({Setting::TxTimeout, timeout.on ? On : Off})->setChecked(true);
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
    connect(button, &QAbstractButton::pressed, this, [this] { toggledSincePress_ = nullptr; });
    connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
        if (!checked) return;
        toggledSincePress_ = button;
        optionClicked(button, true);
    });
    connect(button, &QAbstractButton::clicked, this, [this, button] {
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
    const OptionButtonSpec& chosen = first ? pair.first : pair.second;
    // Selected, it took over from the other button; clicked again, it writes its own value again.
    const char* before =
        selected ? (first ? pair.second.caption : pair.first.caption) : chosen.caption;
    runChange({pair.setting, chosen.state}, QLatin1String(before));
}

void SettingsPage::writeAgain(SettingChoice chosen, SettingState radioHolds) {
    if (!settings_) return;
    runChange(chosen, QLatin1String(optionButton({chosen.setting, radioHolds}).caption));
}

void SettingsPage::runChange(SettingChoice chosen, const QString& from) {
    const OptionPair& pair = optionPair(chosen.setting);
    const bool timer = chosen.setting == Setting::TxTimeout;
    bool written = false;
    keep(pair.frameCaption, from, QLatin1String(optionButton(chosen).caption), [&] {
        written = timer ? switchTimer(chosen.state == SettingState::On)
                        : settings_->set(chosen.setting, chosen.state);
    });
    if (!written) return;
    emit settingChosen(chosen);
    // High/Low Power uses all eight channels, QLNK only the first two.
    if (chosen.setting == Setting::CsnInput)
        emit enableChannels3To8(chosen.state == SettingState::HighLowPower);
    const bool seconds = timer && chosen.state == SettingState::On;
    emit showOnSummary(summaryValueName(pair.summaryLabel, 1),
                       seconds ? timeoutSecondsBox_->text() +
                                     QCoreApplication::translate("image", kTimeoutSecondsSuffix)
                               : settingSummaryText(chosen));
}

bool SettingsPage::switchTimer(bool on) {
    if (session_->PagesLoading) return false;
    // The box changes under the lock, with the writes.
    const BusyScope busy(*session_);
    qint64 seconds = 0;  // off: the box keeps its seconds for the next "On"
    if (on) {
        const QString typed = timeoutSecondsBox_->text();
        if (typed.isEmpty() || typed == QLatin1String("0"))
            timeoutSecondsBox_->setText(kLongestTimeout);
        // A 16-bit whole number, as the memory routines take it.
        seconds =
            roundHalfEven(std::clamp(numericValue(timeoutSecondsBox_->text()), -32768.0, 32767.0));
    }
    settings_->setTxTimeout(on, seconds);
    timeoutSecondsBox_->setEnabled(on);
    return true;
}

void SettingsPage::takeTimeoutEntry() {
    if (!settings_) return;
    const QString text = timeoutSecondsBox_->text();
    // Whole seconds, rounded half to even; the range test comes first: it
    // also keeps infinities out of the rounding. Anything else is no number
    // of seconds, which the settings refuse.
    const std::optional<double> value = wholeNumber(text);
    const qint64 seconds =
        value && *value > -1.0 && *value < 256.0 ? roundHalfEven(*value) : qint64{0};
    bool taken = false;
    keep(kTimeoutSecondsControl, SavedBoxText, text,
         [&] { taken = settings_->enterTimeout(seconds); });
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
    EntryBoxes::entryTaken(timeoutSecondsBox_);
    return true;  // the box never receives Enter
}

}  // namespace korv
