/*
 * Checks argument text against anchored patterns and shortens it for messages; nothing here
 * converts a number or checks its range.
 */
#include "ArgumentText.h"

#include <QRegularExpression>

namespace korv::cli {

namespace {

constexpr qsizetype kShownCharacters = 40;

bool matchesWhole(const QString& text, const QRegularExpression& pattern) {
    return pattern.match(text).hasMatch();
}

}  // namespace

bool isWholeNumberText(const QString& text) {
    // \z, unlike $, also refuses a newline at the end.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
    return matchesWhole(text, digits);
}

bool isPlainDecimalText(const QString& text) {
    // The digits after the point may be missing, so "150." passes while ".5" does not.
    static const QRegularExpression decimal(QStringLiteral("\\A[0-9]+(\\.[0-9]*)?\\z"));
    return matchesWhole(text, decimal);
}

QString shownArgument(const QString& text) {
    if (text.size() <= kShownCharacters) return text;
    return text.left(kShownCharacters) + QStringLiteral("...");
}

}  // namespace korv::cli
