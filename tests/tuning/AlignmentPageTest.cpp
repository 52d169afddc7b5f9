// The Alignment page as built from the alignment tables, with real sliders
// from the slider library, and the tables checked against the radio's
// EEPROM field map and the order in which a read loads the values.

#include "AlignmentPage.h"
#include "AlignmentTable.h"
#include "ChannelList.h"
#include "ComponentLoader.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korv {
namespace {

// Gives each test a shown page whose loader gets two folders: a new, empty one and the one the
// test program is in. The slider library is therefore not found in the first.
class AlignmentPageTest : public ::testing::Test {
protected:
    AlignmentPageTest()
        : loader(components.path(), QCoreApplication::applicationDirPath()), page(loader) {
        // The size is fixed and the page shown so that the tests can compare the positions of laid
        // out widgets.
        page.resize(615, 380);
        page.show();
    }

    // Searches all levels below the page and returns null if no widget has both the name and the
    // type, so tests assert on the result before using it.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        return page.findChild<T*>(name);
    }
    // The sliders are known here only as QWidget, so their values are read as properties by name.
    // A property that does not exist reads as 0.
    static int property(QWidget* slider, const char* name) {
        return slider->property(name).toInt();
    }

    // The order of these members matters: the loader is built from the folder's path and the page
    // from the loader, and they are destroyed in the reverse order.
    QTemporaryDir components;
    ComponentLoader loader;
    AlignmentPage page;
};

// `slider` and `box` are the numbers in the object names, as in RampBar4 and Text4; `text` is what
// the box shows for `value` when the page opens.
struct ExpectedValue {
    int slider;
    int box;
    const char* caption;
    int min, max, largeChange, value;
    const char* text;
};

// The sliders as the page is designed: ranges, large changes and values.
constexpr ExpectedValue kDesign[] = {
    {4, 4, "Aux In (TX) Gain", 0, 63, 6, 32, "32"},
    {11, 11, "Aux Out (RX) Gain", 0, 63, 6, 32, "32"},
    {12, 12, "Audio PA Gain", 0, 63, 6, 32, "32"},
    {13, 13, "Carrier Detect On", 0, 255, 25, 128, "128"},
    {14, 14, "Carrier Detect Off", 0, 255, 25, 128, "128"},
    {1, 1, "TX Frequency Trim", -31, 32, 6, 0, "0"},
    {8, 8, "RX Frequency Trim", -31, 32, 6, 0, "0"},
    {3, 3, "Deviation", 0, 63, 6, 32, "32"},
    {6, 6, "Deviation", 0, 63, 6, 32, "32"},
    {9, 9, "Balance", -31, 32, 6, 0, "0"},
    {7, 7, "Balance", -31, 32, 6, 0, "0"},
    {5, 5, "TX Low Power", 0, 15, 2, 7, "7"},
    {10, 10, "TX High Power", 0, 15, 2, 7, "7"},
};

TEST_F(AlignmentPageTest, ThirteenSlidersWithTheirDesignRangesBesideTheirBoxes) {
    const QRegularExpression sliderName(QStringLiteral("^RampBar\\d+$"));
    // Counts by name pattern, because the loop below looks only for the sliders it expects and
    // would not notice an extra one.
    EXPECT_EQ(page.findChildren<QWidget*>(sliderName).size(), 13);
    for (const ExpectedValue& expected : kDesign) {
        SCOPED_TRACE(expected.slider);
        QWidget* slider = page.slider(expected.slider);
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(page.hasSlider(expected.slider));
        EXPECT_EQ(slider->objectName(), QStringLiteral("RampBar%1").arg(expected.slider));
        EXPECT_EQ(property(slider, "Min"), expected.min);
        EXPECT_EQ(property(slider, "Max"), expected.max);
        EXPECT_EQ(property(slider, "LargeChange"), expected.largeChange);
        EXPECT_EQ(property(slider, "SmallChange"), 1);
        EXPECT_EQ(property(slider, "Value"), expected.value);
        // The spy is valid only if the slider has a signal of that name. The signal is named as
        // text because no slider class is known here at compile time.
        EXPECT_TRUE(QSignalSpy(slider, SIGNAL(Change())).isValid());
        EXPECT_TRUE(QSignalSpy(slider, SIGNAL(Move())).isValid());

        auto* box = find<QLineEdit>(QStringLiteral("Text%1").arg(expected.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(page.box(expected.box), box);
        EXPECT_EQ(box->text(), QLatin1String(expected.text));
        EXPECT_FALSE(box->toolTip().isEmpty());
        // Slider and box share the frame that names the value, box to the right.
        auto* frame = qobject_cast<QGroupBox*>(slider->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), QLatin1String(expected.caption));
        EXPECT_EQ(box->parentWidget(), frame);
        // Both positions are relative to the parent widget, so this comparison means something
        // only because slider and box have the same parent, as checked just above.
        EXPECT_GE(box->x(), slider->x() + slider->width());
        // Slider and box must lead to the same table entry, not merely to equal values, since the
        // pointers are compared.
        EXPECT_EQ(page.valueOf(slider), page.valueOf(box));
        EXPECT_EQ(page.valueOf(box)->slider, expected.slider);
    }
}

TEST_F(AlignmentPageTest, BandEdgeFramesStartDisabledAndHoldTheirValues) {
    // `controls` has a fixed layout that the checks below index into: the outer frame, the
    // deviation frame and its box, then the balance frame and its box. `holds` names the sliders,
    // which are not in the switched list themselves.
    struct Edge {
        AlignGroup group;
        const char* caption;
        QStringList controls;  // in the order a band-edge choice switches them
        QStringList holds;
    };
    const Edge edges[] = {
        {AlignGroup::LowerEdge,
         "Auto Alignment - Lower Band Edge",
         {"Frame29", "Frame13", "Text3", "Frame19", "Text9"},
         {"RampBar3", "RampBar9"}},
        {AlignGroup::UpperEdge,
         "Auto Alignment - Upper Band Edge",
         {"Frame12", "Frame16", "Text6", "Frame17", "Text7"},
         {"RampBar6", "RampBar7"}},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.caption);
        QStringList names;
        for (QWidget* control : page.bandEdgeControls(edge.group)) {
            names << control->objectName();
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
        // Compares the whole list, so a missing, extra or reordered control fails here.
        EXPECT_EQ(names, edge.controls);
        auto* frame = find<QGroupBox>(edge.controls[0]);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), QLatin1String(edge.caption));
        // Deviation frame holds the deviation box, balance frame the balance box.
        EXPECT_TRUE(find(edge.controls[1])->isAncestorOf(find(edge.controls[2])));
        EXPECT_TRUE(find(edge.controls[3])->isAncestorOf(find(edge.controls[4])));
        // Qt disables the children of a disabled widget, so lying inside the outer frame is what
        // switches the sliders along with it.
        for (const QString& slider : edge.holds) EXPECT_TRUE(frame->isAncestorOf(find(slider)));
    }
    // The power frame belongs to no band edge, so unlike the two edge frames it is enabled from
    // the start.
    QGroupBox* power = page.groupFrame(AlignGroup::TxPower);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->title(), QStringLiteral("TX Power"));
    EXPECT_TRUE(power->isEnabled());
    EXPECT_TRUE(power->isAncestorOf(page.slider(5)));
    EXPECT_TRUE(power->isAncestorOf(page.slider(10)));
}

TEST_F(AlignmentPageTest, ChannelListHasItsDesignEntriesAndEntryTexts) {
    QComboBox* combo = find<QComboBox>(QStringLiteral("Combo1"));
    // The list found by its object name and the one the page hands out must be the same widget.
    ASSERT_EQ(combo, static_cast<QComboBox*>(page.channelList()));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    // The order counts as well as the texts: entries 0 to 7 are the channels, 8 is the hardware's
    // choice, and 9 and 10 are the lower and upper edge.
    EXPECT_EQ(entries, QStringList({"Channel 1", "Channel 2", "Channel 3", "Channel 4", "Channel 5",
                                    "Channel 6", "Channel 7", "Channel 8",
                                    "Channel Controlled by Hardware", "Lower Edge", "Upper Edge"}));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Operating Frequency"));
    // An index of -1 means that nothing is chosen when the page opens.
    EXPECT_EQ(combo->currentIndex(), -1);

    // These functions get the frequencies as finished text and only place them in the sentence.
    // The comparison is exact, so runs of blanks and the trailing blank count too.
    EXPECT_EQ(AlignmentPage::channelEntryText(1, "150.01250", "150.01250"),
              QStringLiteral("Channel 1    TX:  150.01250 MHz,    RX:  150.01250 MHz"));
    EXPECT_EQ(AlignmentPage::channelOscillatorText(1, "193.66250"),
              QStringLiteral("Channel 1 *Local Oscillator: 193.66250 MHz  * "));
    // Two blanks after the colon for the hardware's channel.
    EXPECT_EQ(AlignmentPage::hardwareOscillatorText(3, "406.35000"),
              QStringLiteral("Hardware Chan Select 3 *Local Oscillator:  406.35000 MHz  * "));
    EXPECT_EQ(AlignmentPage::lowerEdgeEntryText("150.00000"),
              QStringLiteral("Lower Edge Alignment Frequency 150.00000 MHz"));
    EXPECT_EQ(AlignmentPage::upperEdgeEntryText("450.00625"),
              QStringLiteral("Upper Edge Alignment Frequency 450.00625 MHz"));
}

TEST_F(AlignmentPageTest, PerChannelGridAndItsChannels3To8Switch) {
    auto* grid = find<QGroupBox>(QStringLiteral("Frame31"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->title(), QStringLiteral("Per Channel Values"));
    const std::pair<const char*, const char*> captions[] = {
        {"Label5", "Deviation"},
        {"Label6", "Balance"},
        {"Label7", "TX Low Power"},
        {"Label8", "TX High Power"},
    };
    for (const auto& [name, caption] : captions) {
        auto* label = find<QLabel>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QLatin1String(caption));
    }
    // Object names count channels from 0 while headings count from 1, so Label9(0) reads "Channel
    // 1" and Text18(7) is the box of channel 8.
    for (int i = 0; i < kChannelCount; ++i) {
        auto* heading = find<QLabel>(QStringLiteral("Label9(%1)").arg(i));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), QStringLiteral("Channel %1").arg(i + 1));
        for (const char* array : {"Text2", "Text16", "Text17", "Text18"}) {
            auto* box = find<QLineEdit>(QStringLiteral("%1(%2)").arg(array).arg(i));
            ASSERT_NE(box, nullptr) << array << i;
            EXPECT_TRUE(grid->isAncestorOf(box));
            // Boxes in one column share their channel's column.
            EXPECT_NEAR(box->geometry().center().x(), heading->geometry().center().x(), 2);
        }
    }
    EXPECT_EQ(page.channelBox(ChannelQuantity::HighPower, 7)->objectName(), "Text18(7)");
    EXPECT_EQ(page.channelBox(ChannelQuantity::Balance, 0)->toolTip(),
              page.box(9)->toolTip());  // the balance boxes share one tool tip

    // Two-channel radios: channels 3 to 8 and the whole TX low power row off.
    page.setChannels3To8Enabled(false);
    // The sample takes cells on both sides of the limit: index 1 (channel 2) stays enabled and
    // index 2 (channel 3) does not. In the Text17 row even indexes 0 and 1 go off, together with
    // the caption Label7, while Label8 stays on.
    const std::pair<const char*, bool> expected[] = {
        {"Label9(1)", true},  {"Label9(2)", false}, {"Text2(1)", true},   {"Text2(2)", false},
        {"Text16(7)", false}, {"Text18(1)", true},  {"Text18(5)", false}, {"Text17(0)", false},
        {"Text17(1)", false}, {"Label7", false},    {"Label8", true},
    };
    for (const auto& [name, enabled] : expected)
        EXPECT_EQ(find(name)->isEnabled(), enabled) << name;
    page.setChannels3To8Enabled(true);
    // Switching back must enable the low power row again too, not just channels 3 to 8.
    for (const auto& [name, enabled] : expected) EXPECT_TRUE(find(name)->isEnabled()) << name;

    // The main window's load titles the power rows and frames.
    find<QLabel>(QStringLiteral("Label8"))->clear();
    // The titles are emptied first, so that the texts found afterwards can only come from
    // `renamePowerRows()`.
    page.valueFrame(5)->setTitle(QString());
    page.renamePowerRows();
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label8"))->text(), QStringLiteral("TX High Power"));
    EXPECT_EQ(page.valueFrame(5)->title(), QStringLiteral("TX Low Power"));
    EXPECT_EQ(page.valueFrame(10)->title(), QStringLiteral("TX High Power"));
}

// The EEPROM field map: field name to first byte and length.
const std::map<std::string, std::pair<int, int>> kFieldMap = {
    {"LowerEdgeBalance", {28, 1}},   {"UpperEdgeBalance", {30, 1}},
    {"LowerEdgeDeviation", {31, 1}}, {"UpperEdgeDeviation", {33, 1}},
    {"TxFreqTrim", {230, 8}},        {"RxFreqTrim", {238, 8}},
    {"ChannelBalance", {246, 8}},    {"ChannelDeviation", {254, 8}},
    {"AuxInGain", {270, 8}},         {"AuxOutGain", {278, 8}},
    {"AudioPaGain", {286, 8}},       {"ChannelHighPower", {294, 8}},
    {"ChannelLowPower", {302, 8}},   {"CarrierDetectOff", {310, 8}},
    {"CarrierDetectOn", {318, 8}},   {"LowPowerSetting", {337, 1}},
    {"HighPowerSetting", {338, 1}},
};

// The fatal assertion leaves only this helper, so after an unknown field name the calling test
// goes on with its next checks. It also keeps the end iterator from being used below.
void expectInFieldMap(const EepromPlace& place) {
    const auto field = kFieldMap.find(place.field);
    ASSERT_NE(field, kFieldMap.end()) << place.field;
    EXPECT_EQ(place.offset, field->second.first) << place.field;
    EXPECT_EQ(place.bytes, field->second.second) << place.field;
}

// Checks the tables against each other as well as against the field map, so a change to an offset,
// a live byte or a conversion must be made everywhere it is repeated.
TEST(AlignmentTableTest, AgreesWithTheFieldMapTheLoadOrderAndItself) {
    ASSERT_EQ(alignmentValues().size(), 13u);
    for (const AlignmentValue& value : alignmentValues()) {
        SCOPED_TRACE(value.slider);
        expectInFieldMap(value.eeprom);
        // Every value but the carrier detect thresholds and the band-wide
        // powers raises the alignment flag.
        const bool quiet = value.box == 5 || value.box == 10 || value.box == 13 || value.box == 14;
        EXPECT_EQ(value.live.alignFlag, !quiet);
        // A recomputed quantity's live bytes are the grid row's, and the
        // selector is the live byte.
        if (value.recompute != ChannelQuantity::None) {
            const ChannelValueRow* row = channelValueRow(value.recompute);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(value.live.ramA, row->live.ramA);
            EXPECT_EQ(value.live.ramB, row->live.ramB);
            // The band value and the channel values computed from it are stored in the same way,
            // so both must use one conversion.
            EXPECT_EQ(value.eeprom.conversion, row->eeprom.conversion);
        }
    }
    ASSERT_EQ(channelValueRows().size(), gridRows().size());
    for (const ChannelValueRow& row : channelValueRows()) {
        SCOPED_TRACE(row.caption);
        expectInFieldMap(row.eeprom);
        // The numeric value of a `ChannelQuantity` doubles as a RAM address, so its enumerators
        // cannot be renumbered freely.
        EXPECT_EQ(static_cast<int>(row.quantity), row.live.ramA);
        // Each row has exactly one of the two: either it raises the alignment flag or it sets the
        // power entry bit.
        EXPECT_EQ(row.powerEntryBit, !row.live.alignFlag);
    }

    // What a read loads, (offset, slider, box); trims and balances are the
    // offsets it converts.
    struct Load {
        // For a field of several bytes, `offset` is that of the first one: 230 for the eight bytes
        // of TxFreqTrim.
        int offset, slider, box;
        Conversion conversion;
    };
    const Load loads[] = {
        {230, 1, 1, Conversion::Trim},    {31, 3, 3, Conversion::Plain},
        {270, 4, 4, Conversion::Plain},   {337, 5, 5, Conversion::Plain},
        {33, 6, 6, Conversion::Plain},    {30, 7, 7, Conversion::Balance},
        {238, 8, 8, Conversion::Trim},    {28, 9, 9, Conversion::Balance},
        {338, 10, 10, Conversion::Plain}, {278, 11, 11, Conversion::Plain},
        {286, 12, 12, Conversion::Plain}, {318, 13, 13, Conversion::Plain},
        {310, 14, 14, Conversion::Plain},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.slider);
        const AlignmentValue* value = alignmentValueForSlider(load.slider);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->box, load.box);
        EXPECT_EQ(value->eeprom.offset, load.offset);
        EXPECT_EQ(value->eeprom.conversion, load.conversion);
        // Looking up by box must return the very entry that was found by slider, as the pointers
        // are compared.
        EXPECT_EQ(alignmentValueForBox(load.box), value);
        // A read keeps the value where the recomputation looks for it.
        EXPECT_EQ(kAlignmentSliders.at(decodedIndex(*value)).offset, load.offset);
    }
}

// The per-channel recomputation asks for its band values by quantity.
TEST(AlignmentTableTest, BandValuesByQuantity) {
    // `edge` picks the lookup function, and `upper` counts only for band edges. The names are
    // spelled out because the captions "Deviation" and "Balance" each stand for two values.
    struct Case {
        ChannelQuantity quantity;
        bool upper;  // for a band edge
        bool edge;   // false: the band-wide power
        const char* name;
    };
    const Case cases[] = {
        {ChannelQuantity::Deviation, false, true, "Lower Band Edge Deviation"},
        {ChannelQuantity::Deviation, true, true, "Upper Band Edge Deviation"},
        {ChannelQuantity::Balance, false, true, "Lower Band Edge Balance"},
        {ChannelQuantity::Balance, true, true, "Upper Band Edge Balance"},
        {ChannelQuantity::LowPower, false, false, "TX Low Power"},
        {ChannelQuantity::HighPower, false, false, "TX High Power"},
    };
    for (const Case& c : cases) {
        const AlignmentValue& value =
            c.edge ? bandEdgeValue(c.quantity, c.upper) : bandPowerValue(c.quantity);
        EXPECT_EQ(alignmentValueName(value), QLatin1String(c.name));
        // Holds the link in both directions: the entry found for a quantity must also name that
        // quantity as the one to recompute.
        EXPECT_EQ(value.recompute, c.quantity) << c.name;
    }
}

// Trim stores 32 minus the shown value, so -5 gives 37, and Balance stores the shown value plus
// 31, so -31 gives 0. Rounding comes after the shift: a balance of -0.5 becomes 30.5 and then 30,
// whereas rounding first would give 31. Likewise a trim of -5.5 becomes 37.5 and then 38.
TEST(AlignmentTableTest, ConversionsBetweenShownValuesAndStoredBytes) {
    struct Case {
        Conversion conversion;
        double shown;
        int stored;
    };
    const Case cases[] = {
        {Conversion::Trim, -31, 63},     {Conversion::Trim, 32, 0},
        {Conversion::Trim, -5, 37},      {Conversion::Balance, -31, 0},
        {Conversion::Balance, 32, 63},   {Conversion::Plain, 20.5, 20},  // ties go to even
        {Conversion::Plain, 21.5, 22},   {Conversion::Trim, -5.5, 38},
        {Conversion::Balance, -0.5, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storedByte(c.conversion, c.shown), c.stored) << c.shown;
        // Only whole values can make the way back, since storing loses the half: 20.5 is stored as
        // 20 and is shown as 20.
        if (c.shown == static_cast<int>(c.shown)) {
            EXPECT_EQ(shownValue(c.conversion, c.stored), c.shown) << c.stored;
        }
    }
}

// Both folders given to the loader are the same empty one, so no slider library can be found and
// the page has to put placeholders where the sliders would be.
TEST(AlignmentPageWithoutSlidersTest, OpensWithDisabledValuesAndSaysWhereItLooked) {
    QTemporaryDir empty;
    ComponentLoader loader(empty.path(), empty.path());
    AlignmentPage page(loader);
    page.resize(615, 380);
    // Needed for the note's check below: `isVisible()` is true only for a widget whose window is
    // shown.
    page.show();
    for (const ExpectedValue& expected : kDesign) {
        SCOPED_TRACE(expected.slider);
        QWidget* placeholder = page.slider(expected.slider);
        ASSERT_NE(placeholder, nullptr);
        // `slider()` returns a widget even without the library, so `hasSlider()` is the way to
        // tell a placeholder from a real slider.
        EXPECT_FALSE(page.hasSlider(expected.slider));
        EXPECT_EQ(placeholder->objectName(), QStringLiteral("RampBar%1").arg(expected.slider));
        EXPECT_FALSE(placeholder->isEnabled());
        EXPECT_FALSE(placeholder->toolTip().isEmpty());  // says why
        // What reads a slider gets its true range, never 0..0.
        EXPECT_EQ(placeholder->property("Min").toInt(), expected.min);
        EXPECT_EQ(placeholder->property("Max").toInt(), expected.max);
        // The placeholder also carries the design value, in step with the text in its box.
        EXPECT_EQ(placeholder->property("Value").toInt(), expected.value);
        EXPECT_EQ(page.box(expected.box)->text(), QLatin1String(expected.text));
        EXPECT_FALSE(page.box(expected.box)->isEnabled());
    }
    // Here the controls that a band-edge choice switches include no text box. Otherwise choosing
    // an edge would enable a box that has no slider to go with it.
    for (const AlignGroup edge : {AlignGroup::LowerEdge, AlignGroup::UpperEdge}) {
        for (QWidget* control : page.bandEdgeControls(edge))
            EXPECT_EQ(qobject_cast<QLineEdit*>(control), nullptr)
                << control->objectName().toStdString();
    }
    QLabel* note = page.sliderLibraryNote();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("slider library could not be loaded")));
    // The note must name each folder the loader searched, so that the user can see where the
    // library was expected.
    for (const QString& place : loader.placesSearched(QStringLiteral("RampSlide.RampBar")))
        EXPECT_TRUE(note->text().contains(place)) << place.toStdString();
    // The list and the grid do not need the library.
    EXPECT_TRUE(page.channelList()->isEnabled());
    EXPECT_TRUE(page.channelBox(ChannelQuantity::Deviation, 0)->isEnabled());
}

// The counterpart of the test above. It asks the page and also searches by object name, so a note
// that was created but not handed out would be found as well.
TEST_F(AlignmentPageTest, WithTheLibraryThereIsNoNote) {
    EXPECT_EQ(page.sliderLibraryNote(), nullptr);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("SliderLibraryNote")), nullptr);
}

}  // namespace
}  // namespace korv
