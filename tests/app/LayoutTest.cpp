// Every window keeps its texts whole and apart and its controls inside, in
// English and in a pseudo-translation 40% longer (made at build time from the
// texts the program gathers for translators, loaded by the program's own
// loader). CTest runs these once more at twice the scale (QT_SCALE_FACTOR=2).

#include "ShownWindows.h"
#include "TranslationLoader.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

using namespace korv;
using namespace korv::testing;

namespace {

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A control that draws and places its parts itself.
bool isAControl(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || widget->inherits("rampslide::RampBar");
}

// Parts drawn and placed by a control of its own (a list's rows, a slider's
// buttons, a drop-down's popup) are the control's business.
bool partOfAControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (isAControl(up)) return true;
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

// Where a label's glyphs stand in its parent: its text without the blanks
// around it, placed as the label aligns it. Wrapped or rich text fills the
// label.
QRect glyphsOf(const QLabel& label) {
    const QString text = label.text();
    const QString glyphs = text.trimmed();
    if (label.wordWrap() || Qt::mightBeRichText(text) || glyphs.isEmpty()) return label.geometry();
    const QFontMetrics metrics = label.fontMetrics();
    const QRect all = label.style()->itemTextRect(metrics, label.contentsRect(),
                                                  static_cast<int>(label.alignment().toInt()),
                                                  label.isEnabled(), text);
    const int leading = metrics.horizontalAdvance(text.left(text.indexOf(glyphs.front())));
    return QRect(all.left() + leading, all.top(), metrics.horizontalAdvance(glyphs), all.height())
        .translated(label.pos());
}

// What a widget shows in its parent: a label's glyphs, any other control's body.
struct Shown {
    const QWidget* widget;
    QRect rect;
    bool text;  // a bare text, without a frame of its own to keep it apart
};

// Nothing for a label of blanks alone.
std::optional<Shown> shownPart(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->pixmap().isNull() && label->text().trimmed().isEmpty()) return std::nullopt;
        if (!label->text().isEmpty()) return Shown{w, glyphsOf(*label), true};
    }
    return Shown{w, w->geometry(), false};
}

// The room a reader needs between two texts side by side: one character of
// the larger type.
int gapBetween(const QWidget& a, const QWidget& b) {
    return std::max(a.fontMetrics().averageCharWidth(), b.fontMetrics().averageCharWidth());
}

bool inOneRow(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The space between two rectangles side by side; negative when they overlap.
int spaceBetween(const QRect& a, const QRect& b) {
    return std::max(b.left() - a.right(), a.left() - b.right()) - 1;
}

// What runs into what in `window`, one line each: two sibling controls or
// texts that overlap, two texts side by side closer than a character, a
// frame's title that reaches its frame's corner.
QStringList overlapsIn(QWidget* window) {
    QStringList overlaps;
    QList<QWidget*> parents{window};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && !w->isWindow() && !isAControl(w) && !partOfAControl(w, window))
            parents << w;
    }
    for (QWidget* parent : parents) {
        QList<Shown> shown;
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible() || w->isWindow()) continue;
            if (const std::optional<Shown> part = shownPart(w)) shown << *part;
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                const Shown& a = shown[i];
                const Shown& b = shown[j];
                const QString pair =
                    QStringLiteral("%1 and %2").arg(nameOf(a.widget), nameOf(b.widget));
                if (a.rect.intersects(b.rect)) {
                    overlaps << pair + QStringLiteral(" overlap");
                } else if (a.text && b.text && inOneRow(a.rect, b.rect) &&
                           spaceBetween(a.rect, b.rect) < gapBetween(*a.widget, *b.widget)) {
                    overlaps << pair + QStringLiteral(" are %1 px apart, less than a character")
                                           .arg(spaceBetween(a.rect, b.rect));
                }
            }
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(parent);
            group && !group->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QStyle* style = group->style();
            const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, group);
            const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxFrame, group);
            if (frame.right() - title.right() < group->fontMetrics().averageCharWidth())
                overlaps << QStringLiteral("%1: the title reaches the frame's corner")
                                .arg(nameOf(group));
        }
    }
    return overlaps;
}

}  // namespace

TEST(Layout, NothingIsCutOrRunsIntoAnotherInEnglishOrInALongerLanguage) {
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
            const QStringList overlaps = overlapsIn(window);
            EXPECT_TRUE(overlaps.isEmpty()) << where.toStdString() << ":\n  "
                                            << overlaps.join(QStringLiteral("\n  ")).toStdString();
        });
    }
}

// Every window, in English and in the longer language, keeps one size (the
// window manager gives a window that can be resized a grip strip at its
// foot) and is wide enough for its caption in the title bar: the caption in
// bold type beside the window's icon and three buttons.
TEST(Layout, EveryWindowIsOfFixedSizeAndShowsItsCaptionWhole) {
    for (const char* language : {"en", "eo"}) {
        SCOPED_TRACE(language);
        std::unique_ptr<QTranslator> translation;
        if (QLatin1String(language) != QLatin1String("en")) {
            translation.reset(installTranslation(QStringLiteral(KORV_TEST_TRANSLATIONS),
                                                 QLocale(QLatin1String(language))));
            ASSERT_NE(translation, nullptr);
        }
        ReadWindow f;
        const auto check = [](QWidget* window, const QString& where) {
            EXPECT_EQ(window->minimumSize(), window->maximumSize()) << where.toStdString();
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // The icon, three buttons and the caption's padding, a line of type each.
            const int needed =
                metrics.horizontalAdvance(window->windowTitle()) + 5 * metrics.height();
            EXPECT_GE(window->width(), needed)
                << where.toStdString() << ": \"" << window->windowTitle().toStdString() << "\"";
        };
        forEachShownWindow(f, check);
        // The file dialog as saving and restoring name it.
        FakePrompts prompts;
        for (const char* caption :
             {"Select file to save EEPROM config", "Select file to restore to EEPROM config"}) {
            FileSelectForm files(QStringLiteral("*.cfg"), prompts);
            files.setWindowTitle(QCoreApplication::translate("cfgfile", caption));
            files.show();
            check(&files, QLatin1String(caption));
            EXPECT_TRUE(cutsIn(&files).isEmpty()) << caption;
            EXPECT_TRUE(overlapsIn(&files).isEmpty()) << caption;
        }
    }
}

// The live tests' buttons are as wide in every state as at rest: keying the
// radio or opening its squelch moves nothing in the top row.
TEST(Layout, TheTopRowStaysPutWhileALiveTestRuns) {
    for (const char* language : {"en", "eo"}) {
        SCOPED_TRACE(language);
        std::unique_ptr<QTranslator> translation;
        if (QLatin1String(language) != QLatin1String("en")) {
            translation.reset(installTranslation(QStringLiteral(KORV_TEST_TRANSLATIONS),
                                                 QLocale(QLatin1String(language))));
            ASSERT_NE(translation, nullptr);
        }
        ReadWindow f;
        QList<QWidget*> row;
        for (const char* name :
             {"Label12", "Command5", "Command1", "Command2", "Command3", "Command4"}) {
            row << f.main->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(row.back(), nullptr) << name;
        }
        // "Command5 at 261,4 36x32", one for each.
        const auto places = [&row] {
            QApplication::sendPostedEvents();  // the layout's pending request
            QStringList rects;
            for (const QWidget* w : row) {
                const QRect r = w->geometry();
                rects << QStringLiteral("%1 at %2,%3 %4x%5")
                             .arg(nameOf(w))
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height());
            }
            return rects.join(QStringLiteral("; ")).toStdString();
        };
        const std::string atRest = places();
        auto* transmit = f.main->findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* monitor = f.main->findChild<QPushButton*>(QStringLiteral("Command2"));

        // The transmit click waits until a second click ends it: looked at meanwhile.
        QString transmitting;
        std::string whileTransmitting;
        auto during = f.app.radio.clock.createTimer();
        during->onTick = [&] {
            during->setEnabled(false);
            transmitting = transmit->text();
            whileTransmitting = places();
            transmit->click();
        };
        during->setInterval(1000);
        during->setEnabled(true);
        transmit->click();
        QCoreApplication::processEvents();
        EXPECT_NE(transmitting, QString());
        EXPECT_NE(transmitting, transmit->text());
        EXPECT_EQ(whileTransmitting, atRest) << transmitting.toStdString();

        monitor->click();
        EXPECT_TRUE(f.app.radio.firmware.monitoring());
        EXPECT_EQ(places(), atRest) << monitor->text().toStdString();
        monitor->click();
        EXPECT_EQ(places(), atRest);
    }
}
