#pragma once
// The Alignment page of the main window: the alignment channel list Combo1,
// the thirteen alignment values (each a RampBar slider with its box to the
// right, in a frame named after the value) and the "Per Channel Values"
// grid, all built from the alignment tables. The sliders come from the
// slider library by class name; the page speaks to them only through their
// properties and their Change() and Move() signals.

#include "AlignmentTable.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace korv {

class ChannelList;
class ComponentLoader;

class AlignmentPage : public QWidget {
    Q_OBJECT
public:
    // Entries of Combo1 besides the eight channels (entries 0 to 7).
    static constexpr int kHardwareEntry = 8;
    static constexpr int kLowerEdgeEntry = 9;
    static constexpr int kUpperEdgeEntry = 10;
    static constexpr int kEntryCount = 11;

    explicit AlignmentPage(ComponentLoader& components, QWidget* parent = nullptr);

    // RampBarN, or the disabled placeholder of that name that stands in when
    // the slider library could not make it; nullptr when there is no RampBarN.
    QWidget* slider(int n) const;
    // True when RampBarN is a real slider.
    bool hasSlider(int n) const;
    // The line that says the slider library could not be loaded and where it
    // was looked for; nullptr when the sliders were made.
    QLabel* sliderLibraryNote() const { return libraryNote_; }
    // TextN, the box right of RampBarN.
    QLineEdit* box(int n) const;
    // The frame around RampBarN and TextN.
    QGroupBox* valueFrame(int n) const;
    // The frame around two value frames ("TX Power" and the band edges).
    QGroupBox* groupFrame(AlignGroup group) const;
    // The table row of one of the page's sliders or boxes, for handlers
    // shared by all of them; nullptr for any other object.
    const AlignmentValue* valueOf(const QObject* control) const;
    // What a band-edge choice enables or disables, in this order: the edge's
    // frame, its deviation frame and box, its balance frame and box.
    QList<QWidget*> bandEdgeControls(AlignGroup edge) const;

    // Shows a value read from the radio in its box and on its slider.
    void showStoredValue(const AlignmentValue& value, int shown);

    // The alignment channel list.
    ChannelList* channelList() const { return channelList_; }
    // Text2(i), Text16(i), Text17(i) or Text18(i), for channel i + 1.
    QLineEdit* channelBox(ChannelQuantity quantity, int channel) const;
    // Label9(i), the column heading of channel i + 1.
    QLabel* channelHeading(int channel) const;
    // Label5 to Label8, the row captions.
    QLabel* rowCaption(ChannelQuantity quantity) const;
    // This page's part of switching channels 3 to 8 on or off: their column
    // headings and boxes, then the whole TX low power row.
    void setChannels3To8Enabled(bool enabled);
    // The main window's load titles the power frames and the grid's power
    // rows "TX Low Power" and "TX High Power".
    void renamePowerRows();

    // Combo1's entry texts: a channel k (1-8) with its TX and RX frequency
    // texts; a channel, or the hardware's channel, with its receiver's local
    // oscillator; the band edges with their frequency texts.
    static QString channelEntryText(int k, const QString& tx, const QString& rx);
    static QString hardwareEntryText();
    static QString channelOscillatorText(int k, const QString& oscillator);
    static QString hardwareOscillatorText(int k, const QString& oscillator);
    static QString lowerEdgeEntryText(const QString& frequency);
    static QString upperEdgeEntryText(const QString& frequency);

private:
    struct ValueControls {
        QWidget* slider = nullptr;
        bool real = false;
        QLineEdit* box = nullptr;
        QGroupBox* frame = nullptr;
    };

    QWidget* buildChannelList();
    QGroupBox* buildValueFrame(const AlignmentValue& value, ComponentLoader& components,
                               QWidget* parent);
    QGroupBox* buildGroupFrame(const AlignGroupSpec& group, ComponentLoader& components);
    QWidget* buildValueColumns(ComponentLoader& components);
    QGroupBox* buildChannelGrid();
    QWidget* makeSliderStandIn(const AlignmentValue& value, QWidget* parent, const QString& error);
    QLabel* buildLibraryNote(ComponentLoader& components);
    static int rowIndex(ChannelQuantity quantity);
    // Gives the boxes of grid row `row` their spoken names, from their
    // channel heading and the row's caption.
    void nameRowBoxes(std::size_t row);

    ChannelList* channelList_ = nullptr;
    QLabel* libraryNote_ = nullptr;
    bool slidersMissing_ = false;
    QString sliderError_;               // why the first slider could not be made
    QGroupBox* channelGrid_ = nullptr;  // the "Per Channel Values" grid, Frame31
    QHash<int, ValueControls> values_;
    QHash<const QObject*, const AlignmentValue*> rowOf_;
    QHash<int, QGroupBox*> groups_;
    std::array<QLabel*, kChannelCount> headings_{};
    std::array<QLabel*, 4> rowCaptions_{};
    std::array<std::array<QLineEdit*, kChannelCount>, 4> channelBoxes_{};
};

}  // namespace korv
