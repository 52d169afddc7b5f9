// The Restore EE page: its texts, the two caption-less option buttons with
// their explanations at their right, and the hidden progress bar.

#include "RestorePage.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace korv;

namespace {

// The size is fixed because the tests below read widget positions and click inside the labels, and
// both depend on how the text wraps at this width.
constexpr QSize kPageArea(615, 380);

}  // namespace

// The page is shown before any geometry is read, since Qt may put off laying out child widgets
// until then. Both rows are then checked from top to bottom against the same rules.
TEST(RestorePage, EachOptionButtonHasNoCaptionAndItsExplanationAtItsRight) {
    RestorePage page;
    page.resize(kPageArea);
    page.show();
    struct Choice {
        const char* button;
        QRadioButton* accessor;
        const char* explanation;
        const char* text;
    };
    const Choice choices[] = {
        {"OPT_FRestore", page.fullRestoreButton(), "FRestoreText",
         "Check this option to restore the EEPROM in the radio. This INCLUDES power settings and "
         "squelch settings."},
        {"OPT_PRestore", page.partialRestoreButton(), "PRestoreText",
         "Check this option to restore the EEPROM in the radio. This EXCLUDES power settings and "
         "squelch settings."},
    };
    // Starting at -1 lets the first explanation sit at the very top of the page, as 0 is still
    // greater than -1.
    int previousBottom = -1;
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.button);
        auto* option = page.findChild<QRadioButton*>(QLatin1String(c.button));
        auto* label = page.findChild<QLabel*>(QLatin1String(c.explanation));
        ASSERT_TRUE(option && label);
        // The accessor must hand out the very widget that carries the object name, not a second
        // button that looks the same.
        EXPECT_EQ(c.accessor, option);
        EXPECT_TRUE(option->text().isEmpty());
        EXPECT_FALSE(option->isChecked());
        EXPECT_EQ(label->text(), QLatin1String(c.text));
        EXPECT_LT(option->geometry().right(), label->geometry().left());
        // Together with the next check this makes the two vertical spans overlap, so they read as
        // one row. A button spanning 10 to 25 beside a text spanning 5 to 40 passes, as 10 < 40
        // and 25 > 5.
        EXPECT_LT(option->geometry().top(), label->geometry().bottom());
        EXPECT_GT(option->geometry().bottom(), label->geometry().top());
        EXPECT_GT(label->geometry().top(), previousBottom);
        previousBottom = label->geometry().bottom();
        // The whole explanation shows.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_TRUE(page.rect().contains(label->geometry()));
    }
}

TEST(RestorePage, HeadingAndHiddenProgressBar) {
    RestorePage page;
    auto* heading = page.findChild<QLabel*>(QStringLiteral("RestoreHeading"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), QStringLiteral("Restoring EEPROM from config file"));
    auto* bar = page.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(page.progressBar(), bar);
    // The page is not shown in this test, so isVisible would be false for any child. isHidden is
    // true only for a widget that is itself hidden.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
}

TEST(RestorePage, AClickedButtonCanBeClearedForTheNextRestore) {
    RestorePage page;
    for (QRadioButton* option : {page.fullRestoreButton(), page.partialRestoreButton()}) {
        option->click();
        ASSERT_TRUE(option->isChecked());
        // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so this
        // works only while the two options do not form one.
        option->setChecked(false);
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    }
}

// A click on an option's explanation chooses the option, as a click on the
// option's own mark does: the restore it starts, and the option cleared
// after it. A click of another button, or one pressed or let go off the
// text, starts none.
TEST(RestorePage, AClickOnAnOptionsTextChoosesTheOption) {
    RestorePage page;
    page.resize(kPageArea);
    page.show();
    // An optional keeps "not called" apart from a call with false, which is what the partial
    // restore passes.
    std::optional<bool> chosen;
    page.onRestoreChosen = [&](bool includesPower) { chosen = includesPower; };
    const struct {
        const char* explanation;
        QRadioButton* option;
        bool includesPower;
    } cases[] = {
        {"FRestoreText", page.fullRestoreButton(), true},
        {"PRestoreText", page.partialRestoreButton(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.explanation);
        auto* text = page.findChild<QLabel*>(QLatin1String(c.explanation));
        ASSERT_NE(text, nullptr);
        const QPoint onTheText(text->width() / 2, text->height() / 2);

        // Without the reset, the value left by the first row would fail the "nothing started"
        // check of the second.
        chosen.reset();
        QTest::mouseClick(text, Qt::RightButton, Qt::NoModifier, onTheText);
        QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, onTheText);
        // The point is in the label's own coordinates, five pixels beyond its top left corner, so
        // the button is let go off the text.
        QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
        QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
        QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, onTheText);
        EXPECT_FALSE(chosen.has_value());

        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, onTheText);
        EXPECT_EQ(chosen, std::optional<bool>(c.includesPower));
        // The option is already clear when the click returns, so the callback has run and the mark
        // has been taken off within the click.
        EXPECT_FALSE(c.option->isChecked());
    }
}
