// The Frequency page: the eight channel rows with their names, tool tips and
// places, under their column captions, within the page area.

#include "FrequencyPage.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korv;

namespace {

// The page area of the main window.
constexpr QSize kPageArea(615, 380);

// Looks the child up by type and object name at any depth and gives null when there is none, so
// callers assert the result before they use it.
template <typename T>
T* named(const QWidget& page, const QString& name) {
    return page.findChild<T*>(name);
}

}  // namespace

TEST(FrequencyPage, EachChannelHasItsLabelAndBoxesOnOneRowInChannelOrder) {
    FrequencyPage page;
    page.resize(kPageArea);
    // The geometry read below is meaningful once the layout has run, and showing the page makes
    // that happen at the size just set.
    page.show();
    // Starts at -1 so that a first row lying at the very top, y = 0, still counts as below it.
    int previousRowTop = -1;
    for (int i = 0; i < FrequencyPage::kChannelCount; ++i) {
        SCOPED_TRACE(i);
        auto* label = named<QLabel>(page, QStringLiteral("Label18(%1)").arg(i));
        auto* tx = named<QLineEdit>(page, QStringLiteral("Text31(%1)").arg(i));
        auto* rx = named<QLineEdit>(page, QStringLiteral("Text32(%1)").arg(i));
        // Ends the test at the first missing widget, since the lines below dereference the three
        // pointers.
        ASSERT_TRUE(label && tx && rx);
        EXPECT_EQ(label->text(), QStringLiteral("Channel %1").arg(i + 1));
        EXPECT_EQ(tx->toolTip(), QStringLiteral("Transmit Frequency in MHz"));
        EXPECT_EQ(rx->toolTip(), QStringLiteral("Receive Frequency in MHz"));
        EXPECT_TRUE(tx->text().isEmpty());
        EXPECT_TRUE(rx->text().isEmpty());
        EXPECT_EQ(page.txBox(i), tx);
        EXPECT_EQ(page.rxBox(i), rx);
        EXPECT_EQ(page.channelLabel(i), label);

        // Label, TX and RX from left to right on the same row, below the previous channel.
        EXPECT_LT(label->geometry().right(), tx->geometry().left());
        EXPECT_LT(tx->geometry().right(), rx->geometry().left());
        // Centres are compared because a label and a line edit may differ in height; the two boxes
        // are held to the same top edge.
        EXPECT_EQ(label->geometry().center().y(), tx->geometry().center().y());
        EXPECT_EQ(tx->geometry().top(), rx->geometry().top());
        EXPECT_GT(tx->geometry().top(), previousRowTop);
        // Keeps the bottom edge, not the top, so the next row has to start clear of this one and
        // overlapping rows fail.
        previousRowTop = tx->geometry().bottom();
        // A whole frequency is readable in the box.
        EXPECT_GE(tx->width(), tx->fontMetrics().horizontalAdvance(QStringLiteral("000.00000")));
    }
}

TEST(FrequencyPage, ColumnCaptionsStandAboveTheirBoxesAndEverythingFitsThePageArea) {
    FrequencyPage page;
    page.resize(kPageArea);
    page.show();
    struct Column {
        const char* caption;
        const char* text;
        QLineEdit* firstBox;
    };
    // Channel 0's boxes stand for their columns, being the row directly under the captions.
    const Column columns[] = {
        {"TxColumnCaption", "TX Frequency (MHz)", page.txBox(0)},
        {"RxColumnCaption", "RX Frequency (MHz)", page.rxBox(0)},
    };
    for (const Column& column : columns) {
        auto* caption = named<QLabel>(page, QLatin1String(column.caption));
        ASSERT_TRUE(caption) << column.caption;
        EXPECT_EQ(caption->text(), QLatin1String(column.text));
        EXPECT_LT(caption->geometry().bottom(), column.firstBox->geometry().top());
        // The centre of a QRect is rounded to a whole pixel, so two items centred on each other
        // can differ by one when one width is odd and the other even.
        EXPECT_NEAR(caption->geometry().center().x(), column.firstBox->geometry().center().x(), 1);
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << column.caption;
    }
    // If the minimum size were larger than the page area, the layout could not shrink its contents
    // into it.
    EXPECT_LE(page.minimumSizeHint().width(), kPageArea.width());
    EXPECT_LE(page.minimumSizeHint().height(), kPageArea.height());
    for (const QWidget* child : page.findChildren<QWidget*>()) {
        EXPECT_TRUE(page.rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}
