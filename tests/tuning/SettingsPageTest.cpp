// The Settings page: every option button in its frame with its caption, the
// pairs exclusive, the timeout box, each frame in its column, and a layout
// that fits the page area.

#include "SettingsPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

using namespace korv;

namespace {

// Builds a fresh SettingsPage for each test, with no radio attached, and looks up its widgets by
// object name. The first tests compare structure: names, captions, parents and which buttons
// exclude each other, driven by the kButtons table. The last two give the page this fixed size and
// show it, because positions and widths mean nothing until the layout has run.
constexpr QSize kPageArea(615, 380);

struct Expected {
    const char* button;
    const char* frame;
    const char* frameCaption;
    const char* caption;
};

// Pairs are consecutive rows: Option1 and Option2 share a frame, and so on.
const Expected kButtons[] = {
    {"Option1", "Frame1(3)", "Microphone Mute", "Mute"},
    {"Option2", "Frame1(3)", "Microphone Mute", "Unmute"},
    {"Option3", "Frame2", "CSN Input", "High/Low Power"},
    {"Option4", "Frame2", "CSN Input", "QLNK Channel 1/2"},
    {"Option5", "Frame3", "TX Pre-emphasis", "Pre"},
    {"Option6", "Frame3", "TX Pre-emphasis", "Flat"},
    {"Option7", "Frame4", "Busy Channel TX Lockout", "On"},
    {"Option8", "Frame4", "Busy Channel TX Lockout", "Off"},
    {"Option9", "Frame5", "Audio PA TX Sidetone", "On"},
    {"Option10", "Frame5", "Audio PA TX Sidetone", "Off"},
    {"Option11", "Frame6", "RX De-emphasis", "De"},
    {"Option12", "Frame6", "RX De-emphasis", "Flat"},
    {"Option13", "Frame7", "TX Timeout Timer", "On"},
    {"Option14", "Frame7", "TX Timeout Timer", "Off"},
    {"Option15", "Frame8", "Squelch Type", "RSSI"},
    {"Option16", "Frame8", "Squelch Type", "Noise"},
    {"Option17", "Frame9", "RX Discriminator Coupling", "AC"},
    {"Option18", "Frame9", "RX Discriminator Coupling", "DC"},
    {"Option19", "Frame10", "PTT (RTS) Input Logic Level", "Active High"},
    {"Option20", "Frame10", "PTT (RTS) Input Logic Level", "Active Low"},
    {"Option21", "Frame26", "DCD Output Logic Level", "Active High"},
    {"Option22", "Frame26", "DCD Output Logic Level", "Active Low"},
    {"Option23", "Frame27", "CTS Output Logic Level", "Active High"},
    {"Option24", "Frame27", "CTS Output Logic Level", "Active Low"},
    {"Option25", "Frame28", "Squelch Enable", "On"},
    {"Option26", "Frame28", "Squelch Enable", "Never Mute"},
};

// Searches all levels below the page for the exact name, so Option1 does not match Option10. The
// result is null when there is no such button.
QRadioButton* button(const SettingsPage& page, const char* name) {
    return page.findChild<QRadioButton*>(QLatin1String(name));
}

}  // namespace

TEST(SettingsPage, EveryOptionButtonSitsInItsFrameWithItsCaption) {
    SettingsPage page;
    // The counts catch buttons or frames that the table does not know, which a search by name
    // alone would miss.
    ASSERT_EQ(page.findChildren<QRadioButton*>().size(), std::size(kButtons));
    ASSERT_EQ(page.findChildren<QGroupBox*>().size(), std::size(kButtons) / 2);
    int number = 0;
    for (const Expected& e : kButtons) {
        SCOPED_TRACE(e.button);
        QRadioButton* option = button(page, e.button);
        ASSERT_TRUE(option);
        // option counts from 1, hence the increment before the call: the first row asks for option
        // 1.
        EXPECT_EQ(page.option(++number), option);
        EXPECT_EQ(option->text(), QLatin1String(e.caption));
        EXPECT_FALSE(option->isChecked());
        // The frame must be the direct parent, since radio buttons exclude each other among
        // siblings. The cast gives null for any other kind of parent.
        auto* frame = qobject_cast<QGroupBox*>(option->parentWidget());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->objectName(), QLatin1String(e.frame));
        EXPECT_EQ(frame->title(), QLatin1String(e.frameCaption));
    }
}

TEST(SettingsPage, SelectingAButtonClearsOnlyItsPartner) {
    SettingsPage page;
    // Steps by two to select the first button of each pair. If the pairs shared one exclusive
    // group, only the last of these would still be selected in the check below.
    for (std::size_t first = 0; first < std::size(kButtons); first += 2) {
        button(page, kButtons[first].button)->click();
    }
    // One button in every frame can be selected at the same time.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        EXPECT_EQ(button(page, kButtons[i].button)->isChecked(), i % 2 == 0) << kButtons[i].button;
    }
    for (std::size_t first = 0; first < std::size(kButtons); first += 2) {
        QRadioButton* a = button(page, kButtons[first].button);
        QRadioButton* b = button(page, kButtons[first + 1].button);
        // The partner starts out selected from the loop above, so this click has something to
        // clear.
        b->click();
        EXPECT_FALSE(a->isChecked()) << kButtons[first].button;
        EXPECT_TRUE(b->isChecked()) << kButtons[first + 1].button;
        // Selecting from code, as reading the radio does, is exclusive too.
        a->setChecked(true);
        EXPECT_FALSE(b->isChecked()) << kButtons[first + 1].button;
    }
}

TEST(SettingsPage, TimeoutBoxAndItsCaptionAreInTheTimeoutFrame) {
    SettingsPage page;
    auto* text15 = page.findChild<QLineEdit*>(QStringLiteral("Text15"));
    ASSERT_TRUE(text15);
    EXPECT_EQ(page.timeoutBox(), text15);
    EXPECT_EQ(text15->parentWidget()->objectName(), QStringLiteral("Frame7"));
    EXPECT_EQ(text15->parentWidget(), button(page, "Option13")->parentWidget());
    // The search starts at the frame, not at the page, so a caption placed in another frame is not
    // found.
    auto* caption = qobject_cast<QLabel*>(
        text15->parentWidget()->findChild<QLabel*>(QStringLiteral("TimeoutTimeCaption")));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("Timeout Time  1 - 255 (s)"));
    // The buddy link lets a shortcut in the caption move the focus to the box.
    EXPECT_EQ(caption->buddy(), text15);
}

TEST(SettingsPage, FramesFitThePageAreaWithoutOverlapOrCutTexts) {
    SettingsPage page;
    page.resize(kPageArea);
    page.show();
    // A page that needs more room than the area would be squeezed or cut in the main window, even
    // if it looks right at its own preferred size.
    EXPECT_LE(page.minimumSizeHint().width(), kPageArea.width());
    EXPECT_LE(page.minimumSizeHint().height(), kPageArea.height());
    const QList<QGroupBox*> frames = page.findChildren<QGroupBox*>();
    for (QGroupBox* frame : frames) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_TRUE(frame->isVisible());
        // geometry is relative to the parent widget, so this check and the overlap check below
        // rely on the frames being direct children of the page. Frames inside a wrapper would
        // report shifted positions.
        EXPECT_TRUE(page.rect().contains(frame->geometry()));
        // A layout short of space can make a frame narrower than its contents need, and that is
        // when texts get cut.
        EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
        for (QGroupBox* other : frames) {
            if (other == frame) continue;
            EXPECT_FALSE(frame->geometry().intersects(other->geometry()))
                << other->objectName().toStdString();
        }
    }
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        // The frames were measured above. What remains includes the radio buttons, the timeout
        // caption and its box.
        if (qobject_cast<const QGroupBox*>(control)) continue;
        EXPECT_GE(control->width(), control->minimumSizeHint().width())
            << control->objectName().toStdString();
    }
}

// The frames stand where the design puts them: the audio settings on the
// left, squelch and channel control in the middle, the interface lines on
// the right, each column top to bottom, and the transmit timeout across the
// foot of the middle and right columns. Pairs with long captions have their
// buttons one above the other.
TEST(SettingsPage, EveryFrameStandsInItsColumnInOrder) {
    struct Place {
        const char* frame;
        bool stacked;
    };
    // Each inner list is one column from top to bottom, and the columns run from left to right.
    // Frame7 is left out because it spans two columns, and is checked after the loop.
    const std::vector<Place> columns[] = {
        {{"Frame1(3)", false},
         {"Frame3", false},
         {"Frame6", false},
         {"Frame5", false},
         {"Frame9", false}},
        {{"Frame8", false}, {"Frame28", false}, {"Frame4", false}, {"Frame2", true}},
        {{"Frame10", true}, {"Frame26", true}, {"Frame27", true}},
    };
    SettingsPage page;
    page.resize(kPageArea);
    page.show();
    const auto frame = [&page](const char* name) {
        return page.findChild<QGroupBox*>(QLatin1String(name));
    };
    // Starts below zero so that a first column at x 0 still passes the comparison.
    int left = -1;
    for (const std::vector<Place>& column : columns) {
        // Reset for each column, so its first frame is compared with the column to the left and
        // not with the last frame of that column.
        const QGroupBox* above = nullptr;
        for (const Place& place : column) {
            SCOPED_TRACE(place.frame);
            const QGroupBox* here = frame(place.frame);
            ASSERT_TRUE(here);
            if (above) {
                EXPECT_EQ(here->x(), above->x());
                // bottom is the last pixel row inside the frame, so frames may touch: one at y 0
                // with height 50 has bottom 49, and the next may start at 50.
                EXPECT_GT(here->y(), above->geometry().bottom());
            } else {
                EXPECT_GT(here->x(), left);  // columns from left to right
                left = here->x();
            }
            const QList<QRadioButton*> buttons = here->findChildren<QRadioButton*>();
            ASSERT_EQ(buttons.size(), 2);
            // The two buttons come in child order, normally the order of creation. Side by side
            // they have the same y, so the comparison is false. Stacked means that the second is
            // the lower one.
            EXPECT_EQ(buttons[1]->y() > buttons[0]->y(), place.stacked);
            above = here;
        }
    }
    // The timeout runs below the middle and right columns, from the middle one's left.
    const QGroupBox* timeout = frame("Frame7");
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->x(), frame("Frame8")->x());
    // Frame2 and Frame27 are the lowest frames of their columns, so being below these two is
    // enough to be below both columns.
    EXPECT_GT(timeout->y(), frame("Frame2")->geometry().bottom());
    EXPECT_GT(timeout->y(), frame("Frame27")->geometry().bottom());
    EXPECT_GE(timeout->geometry().right(), frame("Frame27")->geometry().right());
}
