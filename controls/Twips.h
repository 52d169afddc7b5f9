#pragma once
// Window sizes are kept in twips, the unit of the radio software's original
// layout; Qt works in pixels at 15 twips a pixel.

namespace korv {

constexpr int twips(int value) {
    return value / 15;
}

}  // namespace korv
