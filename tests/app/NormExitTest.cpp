// The exit dialog on its own: "Save Config" offered only with a routine to
// save by, saving under the busy lock and then ending the program, and the
// dialog's looks (the question above three buttons, of one fixed size that
// holds a question of any length, blocking no other window).

#include "AppFixture.h"
#include "NormExit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

TEST(NormExit, SaveConfigIsOfferedOnlyWithARoutineToSaveBy) {
    AppFixture app;
    NormExit dialog(app.context, nullptr);
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.setSaveConfigFile([] {});
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    dialog.setSaveConfigFile({});
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
}

// The save reads the radio: the windows stay locked until it is done, and
// the program ends after it, never before.
TEST(NormExit, SaveConfigSavesUnderTheLockAndThenEndsTheProgram) {
    AppFixture app;
    NormExit dialog(app.context, nullptr);
    std::vector<std::pair<bool, int>> saves;  // busy, ends so far
    dialog.setSaveConfigFile(
        [&] { saves.emplace_back(app.context.session.Busy(), app.radio.programEnd.ends); });
    dialog.saveButton()->click();
    EXPECT_EQ(saves, (std::vector<std::pair<bool, int>>{{true, 0}}));
    EXPECT_FALSE(app.context.session.Busy());
    EXPECT_EQ(app.radio.programEnd.ends, 1);
}

namespace {

// A language whose question is eight times as long as the English one.
class LongQuestion : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        const QString text = QString::fromUtf8(source);
        if (QLatin1String(context) != QLatin1String("app") ||
            !text.startsWith(QLatin1String("Do you wish")))
            return {};
        return QStringList(8, text).join(QLatin1Char(' '));
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

TEST(NormExit, TheQuestionStandsAboveSaveExitAndCancelInOneFixedDialog) {
    for (const bool longer : {false, true}) {
        SCOPED_TRACE(longer ? "a language of a long question" : "English");
        LongQuestion translation;
        if (longer) {
            ASSERT_TRUE(QCoreApplication::installTranslator(&translation));
        }
        AppFixture app;
        NormExit dialog(app.context, nullptr);
        QCoreApplication::removeTranslator(&translation);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The other windows take input while it is open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Of one size, which the user cannot change.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.size(), dialog.minimumSize());
        EXPECT_GE(dialog.width(), 420);
        EXPECT_GE(dialog.height(), 120);

        const auto* question = dialog.findChild<QLabel*>();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->text().startsWith(QLatin1String("Do you wish")));
        // The question is wrapped to the dialog's width and shown whole.
        EXPECT_LT(question->width(), question->fontMetrics().horizontalAdvance(question->text()));
        EXPECT_GE(question->height(), question->heightForWidth(question->width()));
        EXPECT_TRUE(dialog.rect().contains(question->geometry()));
        const QWidget* left = nullptr;
        for (const QWidget* button :
             {dialog.saveButton(), dialog.exitButton(), dialog.cancelButton()}) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_TRUE(dialog.rect().contains(button->geometry()));
            EXPECT_GE(button->height(), button->minimumSizeHint().height());
            EXPECT_GE(button->y(), question->geometry().bottom());
            if (left) {
                EXPECT_GT(button->x(), left->geometry().right());
                EXPECT_EQ(button->y(), left->y());
            }
            left = button;
        }
    }
}
