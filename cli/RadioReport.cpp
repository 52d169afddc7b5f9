/*
 * Fills the Summary labels in layers: the design texts, then the power rows' captions in element
 * 0, then the unit's values. Later layers overwrite earlier ones, so an element none of them sets
 * keeps its design text.
 */
#include "RadioReport.h"

#include "SummaryValues.h"

namespace korv::cli {

namespace {

void setElement(SummaryTexts& texts, const char* array, int element, const QString& text) {
    QStringList& list = texts[QLatin1String(array)];
    while (list.size() <= element) list << QString();
    list[element] = text;
}

}  // namespace

SummaryTexts summaryTexts(const DecodedRadio& radio) {
    SummaryTexts texts = designSummaryTexts();
    for (const SummaryCaption& caption : powerRowCaptions())
        setElement(texts, caption.name, 0, QLatin1String(caption.caption));
    for (const SummaryValue& value : summaryValues(radio))
        setElement(texts, value.array, value.element, value.text);
    return texts;
}

}  // namespace korv::cli
