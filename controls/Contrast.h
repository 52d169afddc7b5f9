#pragma once
// Contrast between two colours as the eye sees it (relative luminance ratio,
// 1:1 to 21:1), and a focus-ring colour that stands out from what surrounds
// it. Header only: the slider library uses it without linking the program.

#include <QColor>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace korv::contrast {

// Three to one is the usual floor for a control's outline to be seen.
inline constexpr double kRingMinimum = 3.0;

inline double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

inline double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline double lowestRatio(const QColor& colour, std::initializer_list<QColor> around) {
    double lowest = 21.0;
    for (const QColor& background : around) lowest = std::min(lowest, ratio(colour, background));
    return lowest;
}

// `preferred` (the theme's highlight), moved towards black on light surroundings
// and towards white on dark ones until it stands out from every colour `around` by at
// least kRingMinimum; black or white when no shade of it does.
inline QColor ringColour(const QColor& preferred, std::initializer_list<QColor> around) {
    double mean = 0;
    for (const QColor& background : around) mean += luminance(background);
    const bool lightSurroundings = around.size() == 0 || mean / double(around.size()) > 0.2;
    const QColor plain = lightSurroundings ? QColor(Qt::black) : QColor(Qt::white);
    QColor colour = preferred.toRgb();
    for (int step = 0; step < 10; ++step) {
        if (lowestRatio(colour, around) >= kRingMinimum) return colour;
        // A fifth of the way towards black (or white) at each step.
        colour = QColor::fromRgbF(colour.redF() + (plain.redF() - colour.redF()) * 0.2f,
                                  colour.greenF() + (plain.greenF() - colour.greenF()) * 0.2f,
                                  colour.blueF() + (plain.blueF() - colour.blueF()) * 0.2f);
    }
    return plain;
}

}  // namespace korv::contrast
