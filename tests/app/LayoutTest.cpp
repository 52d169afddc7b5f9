// Every window keeps its texts whole and its controls inside, in English and
// in a pseudo-translation 40% longer (made at build time from the texts the
// program gathers for translators, loaded by the program's own loader).

#include "ShownWindows.h"
#include "TranslationLoader.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using namespace korv;
using namespace korv::testing;

namespace {

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Parts drawn and placed by a control of its own (a list's rows, a slider's
// buttons, a drop-down's popup) are the control's business.
bool partOfAControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up) || qobject_cast<const QComboBox*>(up) ||
            up->inherits("rampslide::RampBar"))
            return true;
    }
    return false;
}

// The width a push button needs to show its caption and picture whole.
int captionWidth(const QPushButton& button) {
    const QStyle* style = button.style();
    int width = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    return width + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) / 2 +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
}

// What is cut in `window`, one line each; empty when nothing is.
QStringList cutsIn(QWidget* window) {
    QStringList cuts;
    const auto cut = [&](const QWidget* w, const QString& how) {
        cuts << QStringLiteral("%1: %2").arg(nameOf(w), how);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || partOfAControl(w, window)) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            cut(w, QStringLiteral("outside its frame"));
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    cut(w, QStringLiteral("wrapped text taller than the label"));
            } else if (label->width() < label->sizeHint().width() ||
                       label->height() < label->sizeHint().height()) {
                cut(w, QStringLiteral("text wider or taller than the label"));
            }
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            if (button->width() < captionWidth(*button))
                cut(w, QStringLiteral("caption wider than the button"));
        } else if (const auto* choice = qobject_cast<const QAbstractButton*>(w)) {
            if (choice->width() < choice->sizeHint().width())
                cut(w, QStringLiteral("caption wider than the option"));
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            if (group->width() < group->minimumSizeHint().width() ||
                group->height() < group->minimumSizeHint().height())
                cut(w, QStringLiteral("title or contents larger than the frame"));
        } else if (const auto* strip = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < strip->count(); ++i) {
                const QRect tab = strip->tabRect(i);
                if (!strip->rect().contains(tab) ||
                    tab.width() < strip->fontMetrics().horizontalAdvance(strip->tabText(i)))
                    cut(w, QStringLiteral("tab %1").arg(i));
            }
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            // The entry shown; the open list may be wider than the box.
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QSize text(list->fontMetrics().horizontalAdvance(list->currentText()),
                             list->fontMetrics().height());
            if (list->width() <
                list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, list).width())
                cut(w, QStringLiteral("entry shown wider than the list"));
        }
    }
    return cuts;
}

}  // namespace

TEST(Layout, NothingIsCutInEnglishOrInALongerLanguage) {
    for (const char* language : {"en", "eo"}) {
        SCOPED_TRACE(language);
        std::unique_ptr<QTranslator> translation;
        if (QLatin1String(language) != QLatin1String("en")) {
            translation.reset(installTranslation(QStringLiteral(KORV_TEST_TRANSLATIONS),
                                                 QLocale(QLatin1String(language))));
            ASSERT_NE(translation, nullptr);
        }
        ReadWindow f;
        if (translation) {
            // The pseudo-translation is in force: its texts are the longer ones.
            ASSERT_TRUE(f.main->findChild<QPushButton*>(QStringLiteral("Command3"))
                            ->text()
                            .startsWith(QLatin1Char('[')));
        }
        forEachShownWindow(f, [](QWidget* window, const QString& where) {
            const QStringList cuts = cutsIn(window);
            EXPECT_TRUE(cuts.isEmpty()) << where.toStdString() << ":\n  "
                                        << cuts.join(QStringLiteral("\n  ")).toStdString();
        });
    }
}
