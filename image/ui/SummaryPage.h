#pragma once
// The Summary page ("Quick Look"): the radio's configuration at a glance in
// caption and value labels, nothing editable. Built from the layout table;
// every label's objectName is its design name ("Label34(1)", "Label47").
// Only this page looks its labels up by name: the other pages hand it what
// they show through the main window's wiring (showText).

#include "SummaryLayout.h"
#include "SummaryValues.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;

namespace korv {

class SummaryPage : public QWidget {
    Q_OBJECT
public:
    explicit SummaryPage(QWidget* parent = nullptr);

    // The texts of every label as they stand, for the printed report.
    SummaryTexts texts() const;
    // The main window's load titles the two power rows by what they hold.
    void renamePowerRows();
    // The values a read of the radio shows; other labels keep their text.
    void showValues(const std::vector<SummaryValue>& values);
    void showValue(const SummaryValue& value);
    // Sets the text of the label named `label` ("Label34(1)").
    void showText(const QString& label, const QString& text);
    // This page's part of switching channels 3 to 8 on or off: their
    // columns, and the whole TX low power row.
    void setChannels3To8Enabled(bool enabled);

private:
    // Element `element` of the array `name`; a name the layout does not have
    // stops the program (missingControl).
    QLabel& labelOf(const QString& name, int element) const;
    // Places the labels at their design places, the whole grid widened
    // evenly when a text (in a longer language) needs more than its cell.
    void placeLabels();

    QHash<QString, QList<QLabel*>> labels_;
    QHash<QLabel*, QRect> designPlaces_;  // in pixels at the design's scale
    QHash<QString, QLabel*> byObjectName_;
};

}  // namespace korv
