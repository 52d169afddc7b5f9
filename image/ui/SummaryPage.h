#pragma once
// The Summary page ("Quick Look"): the radio's configuration at a glance in
// caption and value labels, nothing editable. Built from the layout table;
// every label's objectName is its design name ("Label34(1)", "Label47"), by
// which the pages that decode or change a value find it and set its text.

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
    // Element `element` of the array `name`, or null.
    QLabel* label(const QString& name, int element) const;
    // The main window's load titles the two power rows by what they hold.
    void renamePowerRows();
    // The values a read of the radio shows; other labels keep their text.
    void showValues(const std::vector<SummaryValue>& values);
    // This page's part of switching channels 3 to 8 on or off: their
    // columns, and the whole TX low power row.
    void setChannels3To8Enabled(bool enabled);

private:
    QHash<QString, QList<QLabel*>> labels_;
};

}  // namespace korv
