// What a screen reader finds in the windows, asked the way a reader's bridge
// asks (QAccessible): sliders that are sliders with their values, named by
// the value they hold; lists named by what they choose; setting buttons
// that say their setting; and nothing hidden reported as on the screen.
// tests/accessibility asks the same through AT-SPI of the running program.

#include "AlignmentPage.h"
#include "AlignmentTable.h"
#include "AppFixture.h"
#include "ChannelList.h"
#include "ConfigForm.h"
#include "ListAccessibility.h"
#include "OptionPairs.h"
#include "SettingsPage.h"
#include "TabForm.h"
#include "WelcomeForm.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A node as a failure names it: its role, its name and the nearest control
// with a design name.
std::string describe(QAccessibleInterface* node) {
    QString where;
    for (QAccessibleInterface* at = node; at && at->role() != QAccessible::Application;
         at = at->parent()) {
        if (QObject* object = at->object(); object && !object->objectName().isEmpty()) {
            where = object->objectName();
            break;
        }
    }
    return QStringLiteral("role %1 \"%2\" in %3")
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name), where)
        .toStdString();
}

// Every node below `node` that says it is on the screen though it, or a
// node above it, is hidden; and every control on the screen a reader cannot
// tell apart (no name, or a bare "-" or "+").
struct TreeFaults {
    QStringList shownUnderHidden;
    QStringList badlyNamed;

    void walk(QAccessibleInterface* node, bool hiddenAbove, int depth = 0) {
        if (!node || depth > 40) return;
        const bool reportedHidden = node->state().invisible;
        auto* widget = qobject_cast<QWidget*>(node->object());
        const bool hidden = hiddenAbove || (widget && !widget->isVisible());
        if (!reportedHidden && hidden) shownUnderHidden << QString::fromStdString(describe(node));
        if (!reportedHidden && !hidden && namedControl(node->role())) {
            const QString name = node->text(QAccessible::Name).trimmed();
            if (name.isEmpty() || name == QLatin1String("-") || name == QLatin1String("+"))
                badlyNamed << QString::fromStdString(describe(node));
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), hidden || reportedHidden, depth + 1);
    }
    static bool namedControl(QAccessible::Role role) {
        return role == QAccessible::Button || role == QAccessible::RadioButton ||
               role == QAccessible::Slider || role == QAccessible::ComboBox ||
               role == QAccessible::List || role == QAccessible::ListItem;
    }
};

// What a reader's bridge lists: the windows the program has made.
TreeFaults walkEveryWindow() {
    TreeFaults faults;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle()) faults.walk(accessibleOf(window), false);
    }
    return faults;
}

struct AlignmentWindow : ReadWindow {
    AlignmentWindow() {
        main->tabStrip()->setCurrentIndex(2);  // the warning is answered OK
        page = main->findChild<AlignmentPage*>();
    }
    AlignmentPage* page = nullptr;
};

}  // namespace

TEST(ScreenReader, EveryAlignmentSliderIsASliderNamedByItsValue) {
    AlignmentWindow f;
    ASSERT_NE(f.page, nullptr);
    ASSERT_TRUE(f.page->isVisible());
    for (const AlignmentValue& value : alignmentValues()) {
        QWidget* bar = f.page->slider(value.slider);
        ASSERT_TRUE(f.page->hasSlider(value.slider));
        // What the eye reads beside it, renamed power rows included.
        const QString caption = f.page->valueFrame(value.slider)->title();
        SCOPED_TRACE(caption.toStdString());
        QAccessibleInterface* slider = accessibleOf(bar);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->role(), QAccessible::Slider);
        EXPECT_EQ(slider->text(QAccessible::Name), caption);
        QAccessibleValueInterface* values = slider->valueInterface();
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->currentValue().toInt(), bar->property("Value").toInt());
        EXPECT_EQ(values->currentValue().toInt(), f.page->box(value.box)->text().toInt());
        EXPECT_EQ(values->minimumValue().toInt(), value.range.min);
        EXPECT_EQ(values->maximumValue().toInt(), value.range.max);
        EXPECT_EQ(values->minimumStepSize().toInt(), value.range.smallChange);
        ASSERT_EQ(slider->childCount(), 2);
        EXPECT_EQ(slider->child(0)->text(QAccessible::Name), caption + QStringLiteral(" down"));
        EXPECT_EQ(slider->child(1)->text(QAccessible::Name), caption + QStringLiteral(" up"));
    }
}

// The alignment channel list and the port list are called by what they
// choose, their entry is their value, and their entries are children only
// while the popup shows them.
TEST(ScreenReader, ListsAreNamedByWhatTheyChoose) {
    AlignmentWindow f;
    ConfigForm& config = f.program.config();
    config.show();
    struct Case {
        QComboBox* list;
        const char* name;
    };
    const Case cases[] = {
        {f.page->channelList(), "Operating Frequency"},
        {config.portList(), "COM Port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.list->currentText().isEmpty());
        QAccessibleInterface* list = accessibleOf(c.list);
        EXPECT_EQ(list->role(), QAccessible::ComboBox);
        EXPECT_EQ(list->text(QAccessible::Name), QLatin1String(c.name));
        EXPECT_EQ(list->text(QAccessible::Value), c.list->currentText());
        EXPECT_EQ(list->childCount(), 0);
        c.list->showPopup();
        ASSERT_TRUE(c.list->view()->isVisible());
        ASSERT_EQ(list->childCount(), 1);
        EXPECT_EQ(list->child(0)->object(), c.list->view());
        EXPECT_EQ(list->child(-1), nullptr);
        EXPECT_EQ(list->child(1), nullptr);
        EXPECT_EQ(list->indexOfChild(list->child(0)), 0);
        EXPECT_EQ(list->child(0)->childCount(), c.list->count());
        c.list->hidePopup();
        EXPECT_EQ(list->childCount(), 0);
    }
    // The dialog's label stands for its list too.
    EXPECT_EQ(config.findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), config.portList());
    config.hide();
}

// A list without a name of its own, and no label standing for it, is called
// by its entry; its other texts stay Qt's.
TEST(ScreenReader, AnUnnamedListIsCalledByItsEntry) {
    installListAccessibility();
    QComboBox list;
    list.addItems({QStringLiteral("Channel 3"), QStringLiteral("Channel 4")});
    list.setCurrentIndex(1);
    QAccessibleInterface* node = accessibleOf(&list);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Channel 4"));
    EXPECT_EQ(node->text(QAccessible::Value), QStringLiteral("Channel 4"));
    EXPECT_EQ(node->text(QAccessible::Help), QString());
    list.setAccessibleName(QStringLiteral("Operating Frequency"));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Operating Frequency"));
}

// A reader opens and closes a list with either of its two actions; any other
// action is Qt's, as for every control.
TEST(ScreenReader, AListOpensAndClosesByItsActions) {
    installListAccessibility();
    QComboBox list;
    list.addItems({QStringLiteral("Channel 3"), QStringLiteral("Channel 4")});
    list.show();
    QApplication::setActiveWindow(&list);
    QAccessibleActionInterface* actions = accessibleOf(&list)->actionInterface();
    ASSERT_NE(actions, nullptr);
    for (const QString& action : {QAccessibleActionInterface::showMenuAction(),
                                  QAccessibleActionInterface::pressAction()}) {
        SCOPED_TRACE(action.toStdString());
        actions->doAction(action);
        EXPECT_TRUE(list.view()->isVisible());
        actions->doAction(action);
        EXPECT_FALSE(list.view()->isVisible());
    }
    list.clearFocus();
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_FALSE(list.view()->isVisible());
    EXPECT_TRUE(list.hasFocus());
}

// "On" alone says nothing: each option button is called by its setting and
// its own caption, which stays as it is on the screen.
TEST(ScreenReader, SettingButtonsSayTheirSetting) {
    ReadWindow f;
    const auto* settings = f.main->findChild<SettingsPage*>();
    ASSERT_NE(settings, nullptr);
    for (std::size_t pair = 0; pair < kOptionPairCount; ++pair) {
        for (const OptionButtonSpec* spec :
             {&kOptionPairs[pair].first, &kOptionPairs[pair].second}) {
            const auto* button = settings->findChild<QRadioButton*>(QLatin1String(spec->name));
            ASSERT_NE(button, nullptr) << spec->name;
            EXPECT_EQ(button->text(), QLatin1String(spec->caption));
            EXPECT_EQ(accessibleOf(const_cast<QRadioButton*>(button))->text(QAccessible::Name),
                      QStringLiteral("%1: %2").arg(QLatin1String(kOptionPairs[pair].frameCaption),
                                                   QLatin1String(spec->caption)));
        }
    }
}

// On every page, with the port dialog shown once and closed: nothing a
// window hides (the start-up window behind the main window, a closed list's
// entries, the pages behind the one in front) is reported as shown, and
// every button, slider and list shown has a name a reader can tell apart.
TEST(ScreenReader, NothingHiddenIsReportedShown) {
    AlignmentWindow f;
    f.program.config().show();
    f.program.config().hide();
    for (int tab = 0; tab < TabForm::kPageCount; ++tab) {
        SCOPED_TRACE(tab);
        f.main->tabStrip()->setCurrentIndex(tab);
        EXPECT_TRUE(accessibleOf(&f.program.welcome())->state().invisible);
        const TreeFaults faults = walkEveryWindow();
        EXPECT_TRUE(faults.shownUnderHidden.isEmpty())
            << faults.shownUnderHidden.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults.badlyNamed.isEmpty())
            << faults.badlyNamed.join(QLatin1Char('\n')).toStdString();
    }
    // The start-up window comes back for a read and goes again after it.
    f.main->readRadio();
    EXPECT_TRUE(accessibleOf(&f.program.welcome())->state().invisible);
    EXPECT_TRUE(walkEveryWindow().shownUnderHidden.isEmpty());
}
