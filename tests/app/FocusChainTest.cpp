// Where the focus starts on a page: the first enabled control in reading
// order, or of a pair of option buttons the one set.

#include "FocusChain.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace korv;

namespace {

// One control of a test page: what it is and how it is set.
struct Control {
    // Option and LooseOption are both radio buttons; only Option keeps Qt's auto-exclusive
    // behaviour, where checking one button unchecks its siblings under the same parent.
    enum Kind { Box, Option, LooseOption, Check } kind;
    // Row and column are a cell of the page's grid. In a group only the first control's cell
    // counts, since it places the frame; the others' are ignored.
    int row;
    int column;
    int group;  // controls of one group share a frame; 0: none
    // Not read for a Box, which gives a value here only to reach the fields after it.
    bool set = false;
    bool enabled = true;
    bool shown = true;
};

// A page of `controls` on a grid; the controls are named c0, c1, ... in the
// order given.
struct Page {
    explicit Page(const std::vector<Control>& controls) {
        auto* grid = new QGridLayout(&area);
        std::map<int, QWidget*> frames;
        int index = 0;
        for (const Control& c : controls) {
            QWidget* parent = &area;
            if (c.group != 0) {
                // A reference into the map: a group seen for the first time gets a null entry, and
                // the assignment below stores its new frame there for the group's later controls.
                QWidget*& frame = frames[c.group];
                if (!frame) {
                    frame = new QWidget(&area);
                    new QGridLayout(frame);
                    grid->addWidget(frame, c.row, c.column);
                }
                parent = frame;
            }
            QWidget* made = nullptr;
            switch (c.kind) {
                case Control::Box:
                    made = new QLineEdit(parent);
                    break;
                case Control::Option:
                case Control::LooseOption: {
                    auto* option = new QRadioButton(QStringLiteral("o"), parent);
                    // Set before the check state, so that checking a loose button leaves its
                    // siblings as they are.
                    option->setAutoExclusive(c.kind == Control::Option);
                    option->setChecked(c.set);
                    made = option;
                    break;
                }
                case Control::Check: {
                    auto* check = new QCheckBox(QStringLiteral("c"), parent);
                    check->setChecked(c.set);
                    made = check;
                    break;
                }
            }
            // Numbered by place in the list, not on the grid: with boxes at (1, 0) and (0, 1), the
            // upper one is c1.
            made->setObjectName(QStringLiteral("c%1").arg(index++));
            made->setEnabled(c.enabled);
            // An explicit hide outlasts the show of the parent below, so a control with shown
            // false stays hidden on the visible page.
            made->setVisible(c.shown);
            if (parent == &area) {
                grid->addWidget(made, c.row, c.column);
            } else {
                auto* inFrame = static_cast<QGridLayout*>(parent->layout());
                // The count before adding is the next free column, so a group's controls stand
                // side by side in list order: the first in column 0, the second in column 1.
                inFrame->addWidget(made, 0, inFrame->count());
            }
        }
        area.show();  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the layouts are the area's
    }
    QString first() {
        const QWidget* control = firstControl(&area);
        return control ? control->objectName() : QStringLiteral("(none)");
    }
    // Parent of all frames and controls, which Qt deletes with it.
    QWidget area;
};

}  // namespace

TEST(FirstControl, IsTheFirstInReadingOrderThatTakesTheFocus) {
    using C = Control;
    struct Case {
        const char* what;
        std::vector<Control> controls;
        const char* first;
    };
    // Values follow the order of Control's fields: {C::Option, 0, 0, 1, true, false} is an option
    // in frame 1, set but disabled, so c0 is expected instead.
    const Case cases[] = {
        {"no control", {}, "(none)"},
        {"the top row before the next", {{C::Box, 1, 0, 0}, {C::Box, 0, 1, 0}}, "c1"},
        {"the left one of a row", {{C::Box, 0, 1, 0}, {C::Box, 0, 0, 0}}, "c1"},
        {"a disabled one passed over", {{C::Box, 0, 0, 0, false, false}, {C::Box, 0, 1, 0}}, "c1"},
        {"the set button of a pair", {{C::Option, 0, 0, 1}, {C::Option, 0, 0, 1, true}}, "c1"},
        {"the first of a pair set", {{C::Option, 0, 0, 1, true}, {C::Option, 0, 0, 1}}, "c0"},
        {"a pair none of which is set", {{C::Option, 0, 0, 1}, {C::Option, 0, 0, 1}}, "c0"},
        {"only a button of its own pair",
         {{C::Option, 0, 0, 1}, {C::Option, 0, 0, 1}, {C::Option, 1, 0, 2, true}},
         "c0"},
        {"buttons that are not a pair",
         {{C::LooseOption, 0, 0, 1}, {C::LooseOption, 0, 0, 1, true}},
         "c0"},
        {"not to a set button that is disabled",
         {{C::Option, 0, 0, 1}, {C::Option, 0, 0, 1, true, false}},
         "c0"},
        {"not to a set button that is hidden",
         {{C::Option, 0, 0, 1}, {C::Option, 0, 0, 1, true, true, false}},
         "c0"},
        {"a pair's button beside a check box set",
         {{C::Option, 0, 0, 1}, {C::Check, 0, 0, 1, true}},
         "c0"},
        {"a check box beside a set button",
         {{C::Check, 0, 0, 1}, {C::Option, 0, 0, 1, true}},
         "c0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each case, so no check state or name carries over.
        Page page(c.controls);
        EXPECT_EQ(page.first(), QLatin1String(c.first));
    }
}
