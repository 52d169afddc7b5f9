#include "SummaryPage.h"

#include "MissingControl.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

namespace korv {

namespace {

// The design's rows are 200 twips apart and its columns sized for an
// 8-point sans serif: the page keeps that size so long captions fit.
constexpr int kFontPixels = 11;

// The design text in the user's language: the captions and the grid's
// channel headings; the placeholders of the values read the same in any.
QString shownText(const SummaryArray& array, int element) {
    // Element 0 takes the caption, the others share one value text. Where that holds "%1" it
    // becomes the element number, so element 3 shows 3 there.
    const QString text =
        QCoreApplication::translate("image", element == 0 ? array.caption : array.valueText);
    return text.contains(QLatin1String("%1")) ? text.arg(element) : text;
}

QLabel* makeLabel(const SummaryArray& array, int element, QWidget* parent, QRect& place) {
    auto* label = new QLabel(shownText(array, element), parent);
    label->setObjectName(summaryElementName(array, element));
    const bool caption = element == 0;
    // Element 1 stands at the start of the values, so element k is k - 1 steps on: with valueX
    // 1000 and stepX 500, element 3 lies at 2000 twips.
    const int x = caption ? array.x : array.valueX + array.stepX * (element - 1);
    const int y = caption ? array.y : array.valueY + array.stepY * (element - 1);
    const int width = caption ? array.width : array.valueWidth;
    place = QRect(twips(x), twips(y), twips(width), twips(kSummaryRowHeight));
    const bool centred = caption ? array.captionCentred : array.valuesCentred;
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (array.italic) {
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

SummaryPage::SummaryPage(QWidget* parent) : QWidget(parent) {
    // The font is set before the labels are made: they inherit it, and placeLabels measures their
    // texts in it.
    QFont pageFont = font();
    pageFont.setPixelSize(kFontPixels);
    pageFont.setStretch(QFont::SemiCondensed);
    setFont(pageFont);
    for (const SummaryArray& array : summaryArrays()) {
        QList<QLabel*>& elements = labels_[QLatin1String(array.name)];
        for (int element = 0; element <= array.valueCount; ++element) {
            QRect place;
            elements << makeLabel(array, element, this, place);
            byObjectName_.insert(elements.last()->objectName(), elements.last());
            designPlaces_.insert(elements.last(), place);
        }
    }
    placeLabels();
}

// Every text keeps a character's width from its neighbours: a label needs
// its text and that much more of its cell (a caption of blanks shows nothing
// to keep apart).
void SummaryPage::placeLabels() {
    double widen = 1.0;
    for (auto it = designPlaces_.cbegin(); it != designPlaces_.cend(); ++it) {
        const QLabel* label = it.key();
        const int gap =
            label->text().trimmed().isEmpty() ? 0 : label->fontMetrics().averageCharWidth();
        const int needed = label->sizeHint().width() + gap;
        if (needed > it.value().width())
            widen = std::max(widen, double(needed) / it.value().width());
    }
    for (auto it = designPlaces_.cbegin(); it != designPlaces_.cend(); ++it) {
        const QRect& design = it.value();
        const int left = qRound(design.left() * widen);
        const int right = qRound((design.left() + design.width()) * widen);
        it.key()->setGeometry(left, design.top(), right - left, design.height());
    }
    setMinimumSize(childrenRect().bottomRight().x() + 1, childrenRect().bottomRight().y() + 1);
}

SummaryTexts SummaryPage::texts() const {
    SummaryTexts texts;
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        QStringList elements;
        // The list keeps the element order, caption first, which the report relies on to pick a
        // value by its number.
        for (const QLabel* label : it.value()) elements << label->text();
        texts.insert(it.key(), elements);
    }
    return texts;
}

QLabel& SummaryPage::labelOf(const QString& name, int element) const {
    return required(labels_.value(name).value(element, nullptr), "Summary label",
                    QStringLiteral("%1 element %2").arg(name).arg(element));
}

void SummaryPage::renamePowerRows() {
    for (const SummaryCaption& row : powerRowCaptions())
        labelOf(QLatin1String(row.name), 0)
            .setText(QCoreApplication::translate("image", row.caption));
    placeLabels();
}

void SummaryPage::showValues(const std::vector<SummaryValue>& values) {
    for (const SummaryValue& value : values)
        labelOf(QLatin1String(value.array), value.element).setText(value.text);
    // Placed once after all the texts are in, as each placing measures every label.
    placeLabels();
}

void SummaryPage::showValue(const SummaryValue& value) {
    labelOf(QLatin1String(value.array), value.element).setText(value.text);
    placeLabels();
}

void SummaryPage::showText(const QString& label, const QString& text) {
    required(byObjectName_.value(label, nullptr), "Summary label", label).setText(text);
    placeLabels();
}

void SummaryPage::setChannels3To8Enabled(bool enabled) {
    // The per-channel arrays: element k is channel k. A row out of use with
    // two channels is greyed out whole.
    for (const SummaryArray& array : summaryArrays()) {
        if (array.valueCount != kChannels) continue;
        const QString name = QLatin1String(array.name);
        const int first = array.withTwoChannels ? 3 : 0;
        for (int element = first; element <= kChannels; ++element)
            labelOf(name, element).setEnabled(enabled);
    }
}

}  // namespace korv
