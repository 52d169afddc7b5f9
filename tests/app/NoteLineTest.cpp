// The main window's note line tells the technician something without a
// dialog: a note longer than the line is cut short with an ellipsis and shown
// whole in its tool tip, the window keeps its size, and a note is shown as
// written, whatever characters it holds.

#include "AppFixture.h"
#include "NoteLine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

TEST(NoteLine, ALongNoteIsCutShortAndTheWindowKeepsItsSize) {
    ReadWindow window;
    auto* line = window.main->findChild<NoteLine*>(QStringLiteral("NoteLine"));
    ASSERT_TRUE(line);
    const QSize before = window.main->size();
    QString note = QStringLiteral("Written again after the radio restarted:");
    for (int i = 0; i < 12; ++i) note += QStringLiteral(" PTT (RTS) Input Logic Level,");
    line->setNote(note);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(window.main->size(), before);
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
    EXPECT_TRUE(note.startsWith(line->text().chopped(1)));
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
    EXPECT_EQ(line->toolTip(), note);
    EXPECT_EQ(line->accessibleDescription(), note);  // what a screen reader reads out
    EXPECT_EQ(line->note(), note);

    // A short one stands whole, as written: no markup is made of it.
    const QString marked = QStringLiteral("<b>Mute</b> & <i>On</i>");
    line->setNote(marked);
    EXPECT_EQ(line->text(), marked);
    EXPECT_GE(line->sizeHint().width(), line->fontMetrics().horizontalAdvance(marked));
    line->setNote({});
    EXPECT_EQ(line->text(), QString());
    EXPECT_EQ(line->toolTip(), QString());
}

// A line made wider shows more of its note, cut short anew.
TEST(NoteLine, AWiderLineShowsMoreOfTheNote) {
    NoteLine line;
    line.show();
    line.resize(120, line.sizeHint().height());
    const QString note = QStringLiteral(
        "Not taken again after the radio restarted: Microphone "
        "Mute, PTT (RTS) Input Logic Level (shown as the radio "
        "holds them).");
    line.setNote(note);
    const QString narrow = line.text();
    line.resize(400, line.height());
    EXPECT_GT(line.text().size(), narrow.size()) << line.text().toStdString();
    EXPECT_TRUE(line.text().endsWith(QChar(0x2026)));
    EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.contentsRect().width());
}
