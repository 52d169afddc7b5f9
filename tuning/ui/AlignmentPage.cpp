#include "AlignmentPage.h"

#include "AlignmentControlNames.h"
#include "ComponentLoader.h"
#include "SpokenName.h"
#include "WheelGuard.h"

#include "ChannelList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace korv {

namespace {

// A minimum, not a fixed width: the slider takes whatever its column has left beside the box.
constexpr int kSliderWidth = 110;
constexpr int kRowHeight = 20;  // sliders and boxes
constexpr int kBoxWidth = 36;
constexpr int kChannelBoxWidth = 50;
// The page holds sixteen frames and the grid in the main window's fixed
// size: larger desktop type is brought down to this.
constexpr qreal kLargestPointSize = 9;

// Frame captions sit on the frame's top line, which saves the height that
// sixteen frames and the grid need.
constexpr char kFrameStyle[] =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 0.6em;"
    " padding-top: 0.45em; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
    " padding: 0 2px; }";

// Where the frames stand: three columns, top to bottom. A cell holds either
// one value's frame (a slider number) or a frame of two values (a group).
struct Cell {
    // Index into the stacks of buildValueColumns, so it must stay below kColumnCount.
    int column;
    // Read only when group is None; the group cells carry 0 here as a filler.
    int slider;
    AlignGroup group;
};
// Cells of one column are stacked in the order they stand here. Seven single values and three
// groups of two make up the thirteen values, and with the three group frames the sixteen frames.
// Each slider number and group must exist in the alignment tables, because buildValueColumns
// dereferences the lookups unchecked.
constexpr Cell kCells[] = {
    // Audio gains and carrier detect thresholds.
    {0, 4, AlignGroup::None},
    {0, 11, AlignGroup::None},
    {0, 12, AlignGroup::None},
    {0, 13, AlignGroup::None},
    {0, 14, AlignGroup::None},
    // Frequency trims and the band-wide power.
    {1, 1, AlignGroup::None},
    {1, 8, AlignGroup::None},
    {1, 0, AlignGroup::TxPower},
    // Deviation and balance at the band edges, above the grid they feed.
    {2, 0, AlignGroup::LowerEdge},
    {2, 0, AlignGroup::UpperEdge},
};
constexpr int kColumnCount = 3;

// k counts from 1, so callers with a zero-based channel index add 1 first.
QString channelText(int k) {
    return QCoreApplication::translate("tuning", "Channel %1").arg(k);
}

// For table text that is shown as it stands, without a translation lookup.
QString latin(const char* text) {
    return QLatin1String(text);
}

// A caption or tool tip of the alignment tables in the user's language.
QString shown(const char* text) {
    // The English text itself is the lookup key; without a matching translation it comes back
    // unchanged.
    return QCoreApplication::translate("tuning", text);
}

// The persisted properties of a slider: only those that differ from a new
// instance's (Value 0, Max 255, Min 0, LargeChange 1, SmallChange 1).
QVariantMap persistedProperties(const AlignmentValue& value) {
    // A key missing from the bag means the slider keeps its own default. A value of 128 with range
    // 0 to 255 and both steps 1 gives a bag holding Value alone.
    QVariantMap bag;
    const auto keep = [&bag](const char* key, int stored, int fallback) {
        if (stored != fallback) bag.insert(QLatin1String(key), stored);
    };
    keep("Value", value.design.value, 0);
    keep("Max", value.range.max, 255);
    keep("Min", value.range.min, 0);
    keep("LargeChange", value.range.largeChange, 1);
    keep("SmallChange", value.range.smallChange, 1);
    return bag;
}

// Trims the margins and spacing of the layouts inside value and group frames, which are nested and
// would otherwise add up in height.
void tighten(QLayout* layout) {
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
}

}  // namespace

AlignmentPage::AlignmentPage(ComponentLoader& components, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AlignmentPage"));
    QString style = QLatin1String(kFrameStyle);
    // A font sized in pixels reports a point size of -1, so it fails this test and gets no cap.
    if (font().pointSizeF() > kLargestPointSize) {
        // Only the page's own controls: the sliders keep their type.
        style += QStringLiteral("QGroupBox, QLabel, QLineEdit, QComboBox { font-size: %1pt; }")
                     .arg(kLargestPointSize);
    }
    setStyleSheet(style);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(buildChannelList());
    // Built before the note although it stands below it: slidersMissing_ and sliderError_ are
    // known only once each slider has been tried.
    QWidget* columns = buildValueColumns(components);
    if (slidersMissing_) layout->addWidget(buildLibraryNote(components));
    layout->addWidget(columns);
    layout->addWidget(buildChannelGrid());
    // Collects spare height at the bottom, so the frames and the grid are not pulled apart.
    layout->addStretch();
}

QWidget* AlignmentPage::buildChannelList() {
    channelList_ = new ChannelList(this);
    channelList_->setObjectName(QStringLiteral("Combo1"));
    channelList_->setToolTip(QCoreApplication::translate("tuning", "Operating Frequency"));
    // A screen reader calls it by what it chooses, not by its entry.
    channelList_->setAccessibleName(channelList_->toolTip());
    WheelGuard::protect(channelList_);  // a choice moves the radio to another channel
    // The order of these addItem calls fixes the entry indexes: channel k becomes entry k - 1, so
    // channels 1 to 8 fill entries 0 to 7, and the next three must land on kHardwareEntry,
    // kLowerEdgeEntry and kUpperEdgeEntry (8, 9 and 10).
    for (int k = 1; k <= kChannelCount; ++k) channelList_->addItem(channelText(k));
    channelList_->addItem(hardwareEntryText());
    channelList_->addItem(QCoreApplication::translate("tuning", "Lower Edge"));
    channelList_->addItem(QCoreApplication::translate("tuning", "Upper Edge"));
    // Comes after the entries are added, because a combo box selects entry 0 by itself when its
    // first item arrives.
    channelList_->setCurrentIndex(-1);  // no alignment channel until the page is entered
    // Wide enough for a channel entry with its TX and RX frequencies.
    channelList_->setMinimumContentsLength(52);
    // Ties the width to the length above rather than to the entries, so giving an entry a longer
    // text later does not resize the list.
    channelList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(channelList_);
    rowLayout->addStretch();
    return row;
}

// Makes one value's frame with slider and box and registers all three. The frame is returned
// without being placed; the caller adds it to a column or a group frame.
QGroupBox* AlignmentPage::buildValueFrame(const AlignmentValue& value, ComponentLoader& components,
                                          QWidget* parent) {
    auto* frame = new QGroupBox(shown(value.caption), parent);
    frame->setObjectName(valueFrameName(value));

    QString error;
    QWidget* bar = createRampBar(components, frame, persistedProperties(value), &error);
    const bool real = bar != nullptr;
    if (!real) bar = makeSliderStandIn(value, frame, error);
    bar->setObjectName(sliderName(value));
    // The slider is called by its value, and names its step buttons after it.
    bar->setAccessibleName(frame->title());
    bar->resize(kSliderWidth, kRowHeight);
    bar->setMinimumWidth(kSliderWidth);
    bar->setFixedHeight(kRowHeight);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The starting text comes from the table's own design text, not from the slider's design
    // value; nothing here derives one from the other.
    auto* box = new QLineEdit(latin(value.design.text), frame);
    box->setObjectName(boxName(value));
    box->setToolTip(shown(value.toolTip));
    box->setFixedSize(kBoxWidth, kRowHeight);
    // Without its slider a value has no range to check an entry against and
    // no Change to write it live: the box only shows what the radio holds.
    if (!real) box->setEnabled(false);

    auto* row = new QHBoxLayout(frame);
    tighten(row);
    // The stretch gives the slider all the spare width, as the box has a fixed size.
    row->addWidget(bar, 1);
    row->addWidget(box);

    // Keyed by slider number. Two table rows with the same number would leave only the later one
    // reachable.
    values_.insert(value.slider, {bar, real, box, frame});
    // Keeps the address of the table row, so value must be a row that outlives the page, never a
    // copy or a temporary.
    rowOf_.insert(bar, &value);
    rowOf_.insert(box, &value);
    return frame;
}

// A disabled stand-in for a slider the library could not make. It carries
// the slider's range and value as properties, so what reads a slider (the
// load from the radio, the recomputation of the channels) gets true numbers.
QWidget* AlignmentPage::makeSliderStandIn(const AlignmentValue& value, QWidget* parent,
                                          const QString& error) {
    // Tested before the flag is set, so the error kept is that of the first slider that failed;
    // later ones show theirs only in their own tool tips.
    if (!slidersMissing_) sliderError_ = error;
    slidersMissing_ = true;
    auto* standIn = new QFrame(parent);
    standIn->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    standIn->setEnabled(false);
    standIn->setToolTip(error);
    // QFrame declares none of these names, so they become dynamic properties. Reading them with
    // property() works as on a real slider, but writing them emits no Change or Move.
    standIn->setProperty("LargeChange", value.range.largeChange);
    standIn->setProperty("SmallChange", value.range.smallChange);
    standIn->setProperty("Max", value.range.max);
    standIn->setProperty("Min", value.range.min);
    standIn->setProperty("Value", value.design.value);
    return standIn;
}

QLabel* AlignmentPage::buildLibraryNote(ComponentLoader& components) {
    // The text has room for two places. value() gives an empty string for a missing one, so a
    // shorter list does no harm here.
    const QStringList places = components.placesSearched(QStringLiteral("RampSlide.RampBar"));
    libraryNote_ =
        new QLabel(QCoreApplication::translate(
                       "tuning",
                       "The slider library could not be loaded (looked for in %1 and %2): "
                       "the alignment values are shown but cannot be changed.")
                       .arg(places.value(0), places.value(1)),
                   this);
    libraryNote_->setObjectName(QStringLiteral("SliderLibraryNote"));
    libraryNote_->setWordWrap(true);
    libraryNote_->setToolTip(sliderError_);
    // Lets the user select and copy the paths.
    libraryNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette warning = libraryNote_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    libraryNote_->setPalette(warning);
    return libraryNote_;
}

QGroupBox* AlignmentPage::buildGroupFrame(const AlignGroupSpec& group,
                                          ComponentLoader& components) {
    auto* frame = new QGroupBox(shown(group.caption), this);
    frame->setObjectName(groupFrameName(group.group));
    // The band-edge captions are longer than their frames' contents.
    QFont type = frame->font();
    // Measures the caption at the size the constructor's style sheet caps it to: 12 point desktop
    // type is measured at 9, and smaller type at its own size.
    type.setPointSizeF(std::min(type.pointSizeF(), kLargestPointSize));
    frame->setMinimumWidth(QFontMetrics(type).horizontalAdvance(frame->title()) + 20);
    auto* column = new QVBoxLayout(frame);
    tighten(column);
    // The value frames stand in table order and are children of the group frame, so disabling the
    // group frame disables them too.
    for (const AlignmentValue& value : alignmentValues()) {
        if (value.group == group.group)
            column->addWidget(buildValueFrame(value, components, frame));
    }
    // Must precede the enabled check, because bandEdgeControls finds this frame through groups_.
    groups_.insert(static_cast<int>(group.group), frame);
    if (!group.enabled) {
        // bandEdgeControls returns an empty list for a group that is not a band edge, so this
        // switches off band edges only.
        for (QWidget* control : bandEdgeControls(group.group)) control->setEnabled(false);
    }
    return frame;
}

QWidget* AlignmentPage::buildValueColumns(ComponentLoader& components) {
    auto* area = new QWidget(this);
    auto* columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(6);
    std::array<QVBoxLayout*, kColumnCount> stacks{};
    for (QVBoxLayout*& stack : stacks) {
        stack = new QVBoxLayout;
        stack->setSpacing(2);
        // Equal stretch factors share the page's width evenly among the columns.
        columns->addLayout(stack, 1);
    }
    for (const Cell& cell : kCells) {
        QVBoxLayout* stack = stacks[static_cast<std::size_t>(cell.column)];
        if (cell.group != AlignGroup::None) {
            stack->addWidget(buildGroupFrame(*alignmentGroup(cell.group), components));
        } else {
            stack->addWidget(
                buildValueFrame(*alignmentValueForSlider(cell.slider), components, area));
        }
    }
    // Pushes each column's frames to the top, so a short column does not spread out to match a
    // tall one.
    for (QVBoxLayout* stack : stacks) stack->addStretch();
    return area;
}

// Grid row 0 holds the headings and grid column 0 the captions, so table row r and channel index i
// land in cell (r + 1, i + 1). The third channel's box in the second table row is in cell (2, 3).
QGroupBox* AlignmentPage::buildChannelGrid() {
    channelGrid_ = new QGroupBox(QCoreApplication::translate("tuning", "Per Channel Values"), this);
    channelGrid_->setObjectName(QStringLiteral("Frame31"));
    auto* grid = new QGridLayout(channelGrid_);
    grid->setContentsMargins(3, 2, 3, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < kChannelCount; ++i) {
        auto* heading = new QLabel(channelText(i + 1), channelGrid_);
        // The object name counts from 0 and the visible text from 1: Label9(0) reads "Channel 1".
        heading->setObjectName(QStringLiteral("Label9(%1)").arg(i));
        heading->setAlignment(Qt::AlignCenter);
        // Half a character on either side keeps a character between two headings.
        const int half = (heading->fontMetrics().averageCharWidth() + 1) / 2;
        // half is rounded up: an average character width of 7 pixels gives 4 on either side, so 8
        // between neighbours besides the grid's own spacing.
        heading->setContentsMargins(half, 0, half, 0);
        grid->addWidget(heading, 0, i + 1);
        headings_[static_cast<std::size_t>(i)] = heading;
    }
    int r = 0;
    // r follows table order, and rowIndex relies on the same order to find a quantity's captions
    // and boxes. The arrays hold four rows, so the table must not have more.
    for (const ChannelValueRow& row : channelValueRows()) {
        auto* caption = new QLabel(shown(row.caption), channelGrid_);
        caption->setObjectName(channelCaptionLabel(row.quantity));
        caption->setContentsMargins(0, 0, 4, 0);
        grid->addWidget(caption, r + 1, 0);
        rowCaptions_[static_cast<std::size_t>(r)] = caption;
        for (int i = 0; i < kChannelCount; ++i) {
            auto* box = new QLineEdit(channelGrid_);
            box->setObjectName(channelBoxName(row, i));
            box->setToolTip(shown(row.toolTip));
            box->setAlignment(Qt::AlignCenter);
            box->setFixedSize(kChannelBoxWidth, kRowHeight);
            grid->addWidget(box, r + 1, i + 1, Qt::AlignCenter);
            channelBoxes_[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] = box;
        }
        // Called once the row is complete, since it reads the caption and every heading and writes
        // to every box of the row.
        nameRowBoxes(static_cast<std::size_t>(r));
        ++r;
    }
    // Spare width goes to the captions, which keeps the channel columns close together.
    grid->setColumnStretch(0, 1);
    return channelGrid_;
}

// Takes the texts the headings and the caption show at the time of the call.
void AlignmentPage::nameRowBoxes(std::size_t row) {
    for (std::size_t i = 0; i < channelBoxes_[row].size(); ++i) {
        channelBoxes_[row][i]->setAccessibleName(
            channelBoxSpokenName(headings_[i]->text(), rowCaptions_[row]->text()));
    }
}

QWidget* AlignmentPage::slider(int n) const {
    // An unknown number yields a default ValueControls, hence nullptr here and false in hasSlider.
    return values_.value(n).slider;
}

bool AlignmentPage::hasSlider(int n) const {
    return values_.value(n).real;
}

QLineEdit* AlignmentPage::box(int n) const {
    // n is a box number, while values_ is keyed by slider number, so the table translates one into
    // the other.
    const AlignmentValue* value = alignmentValueForBox(n);
    return value ? values_.value(value->slider).box : nullptr;
}

QGroupBox* AlignmentPage::valueFrame(int n) const {
    // n is the slider's number, not the box's.
    return values_.value(n).frame;
}

QGroupBox* AlignmentPage::groupFrame(AlignGroup group) const {
    return groups_.value(static_cast<int>(group));
}

const AlignmentValue* AlignmentPage::valueOf(const QObject* control) const {
    // Gives nullptr for objects that are not registered, which is how shared handlers tell value
    // controls from others.
    return rowOf_.value(control);
}

// The list holds both the frames and the boxes inside them. A widget disabled by its own
// setEnabled stays disabled when its parent is enabled, so a caller that switches an edge on must
// go through the whole list.
QList<QWidget*> AlignmentPage::bandEdgeControls(AlignGroup edge) const {
    QList<QWidget*> controls;
    if (edge != AlignGroup::LowerEdge && edge != AlignGroup::UpperEdge) return controls;
    controls.append(groupFrame(edge));
    // The outer loop over the quantities puts deviation before balance whatever the order of the
    // table.
    for (const ChannelQuantity quantity : {ChannelQuantity::Deviation, ChannelQuantity::Balance}) {
        for (const AlignmentValue& value : alignmentValues()) {
            if (value.group == edge && value.recompute == quantity) {
                controls.append(valueFrame(value.slider));
                // A box without its slider stays disabled whatever the edge.
                if (hasSlider(value.slider)) controls.append(box(value.box));
            }
        }
    }
    return controls;
}

int AlignmentPage::rowIndex(ChannelQuantity quantity) {
    const auto rows = channelValueRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].quantity == quantity) return static_cast<int>(r);
    }
    // Callers turn this into nullptr rather than index with it.
    return -1;
}

QLineEdit* AlignmentPage::channelBox(ChannelQuantity quantity, int channel) const {
    const int r = rowIndex(quantity);
    // channel counts from 0, so 7 is the last one accepted.
    if (r < 0 || channel < 0 || channel >= kChannelCount) return nullptr;
    return channelBoxes_[static_cast<std::size_t>(r)][static_cast<std::size_t>(channel)];
}

QLabel* AlignmentPage::channelHeading(int channel) const {
    if (channel < 0 || channel >= kChannelCount) return nullptr;
    return headings_[static_cast<std::size_t>(channel)];
}

QLabel* AlignmentPage::rowCaption(ChannelQuantity quantity) const {
    const int r = rowIndex(quantity);
    return r < 0 ? nullptr : rowCaptions_[static_cast<std::size_t>(r)];
}

// value must be one of the page's rows, as both lookups are used unchecked. The number is not held
// to the value's range here. The parameter hides the translation helper of the same name.
void AlignmentPage::showStoredValue(const AlignmentValue& value, int shown) {
    box(value.box)->setText(QString::number(shown));
    slider(value.slider)->setProperty("Value", shown);
}

void AlignmentPage::setChannels3To8Enabled(bool enabled) {
    // Index 2 is channel 3. The other rows' boxes for channels 1 and 2 are left as they are.
    for (int i = 2; i < kChannelCount; ++i) {
        channelHeading(i)->setEnabled(enabled);
        for (const ChannelValueRow& row : channelValueRows())
            channelBox(row.quantity, i)->setEnabled(enabled);
    }
    // The loop has already set the low power boxes from channel 3 on, so the caption and the first
    // two boxes complete that row.
    rowCaption(ChannelQuantity::LowPower)->setEnabled(enabled);
    for (int i = 0; i < 2; ++i) channelBox(ChannelQuantity::LowPower, i)->setEnabled(enabled);
}

void AlignmentPage::renamePowerRows() {
    for (const ChannelQuantity quantity : {ChannelQuantity::LowPower, ChannelQuantity::HighPower}) {
        const QString caption = shown(channelValueRow(quantity)->caption);
        rowCaption(quantity)->setText(caption);
        for (const AlignmentValue& value : alignmentValues()) {
            // A power value names its grid row in recompute, which pairs each frame with the row
            // whose caption it takes.
            if (value.kind == AlignKind::Power && value.recompute == quantity) {
                valueFrame(value.slider)->setTitle(caption);
                // The spoken name was copied from the title when the slider was built and does not
                // follow a new title.
                slider(value.slider)->setAccessibleName(caption);
            }
        }
    }
}

QString AlignmentPage::channelEntryText(int k, const QString& tx, const QString& rx) {
    return QCoreApplication::translate("tuning", "Channel %1    TX:  %2 MHz,    RX:  %3 MHz")
        .arg(k)
        .arg(tx, rx);
}

QString AlignmentPage::hardwareEntryText() {
    return QCoreApplication::translate("tuning", "Channel Controlled by Hardware");
}

// The frequency arrives as finished text, so its number of decimals is settled by the caller. The
// runs of spaces and the asterisks belong to the translation key and must match it exactly.
QString AlignmentPage::channelOscillatorText(int k, const QString& oscillator) {
    return QCoreApplication::translate("tuning", "Channel %1 *Local Oscillator: %2 MHz  * ")
        .arg(k)
        .arg(oscillator);
}

// k is filled in as given, so it must already be the number to show.
QString AlignmentPage::hardwareOscillatorText(int k, const QString& oscillator) {
    return QCoreApplication::translate("tuning",
                                       "Hardware Chan Select %1 *Local Oscillator:  %2 MHz  * ")
        .arg(k)
        .arg(oscillator);
}

QString AlignmentPage::lowerEdgeEntryText(const QString& frequency) {
    return QCoreApplication::translate("tuning", "Lower Edge Alignment Frequency %1 MHz")
        .arg(frequency);
}

QString AlignmentPage::upperEdgeEntryText(const QString& frequency) {
    return QCoreApplication::translate("tuning", "Upper Edge Alignment Frequency %1 MHz")
        .arg(frequency);
}

}  // namespace korv
