#include "KeyedLook.h"

#include <QPushButton>

#include <algorithm>

namespace korv {

namespace {

// Deep colours that white type stands out on (contrast above 5:1), both far
// from any button face: red for a transmitter on the air, dark amber for an
// open receiver.
const QColor kTransmittingFace(0xB7, 0x1C, 0x1C);
const QColor kSquelchOpenFace(0x9A, 0x4A, 0x00);

}  // namespace

void showKeyed(QPushButton& button, KeyedState state, const QPalette& windowPalette) {
    const bool keyed = state != KeyedState::Off;
    QPalette palette = windowPalette;
    if (keyed) {
        const QColor face =
            state == KeyedState::Transmitting ? kTransmittingFace : kSquelchOpenFace;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Button, face);
            palette.setColor(group, QPalette::ButtonText, Qt::white);
        }
    }
    button.setPalette(palette);
    QFont font = button.font();
    font.setBold(keyed);
    button.setFont(font);
    button.setProperty("keyed", keyed);
}

void fitEveryCaption(QPushButton& button, const QStringList& captions) {
    int widest = 0;
    for (const bool bold : {false, true}) {
        // A stand-in measures: the button itself keeps its caption and type.
        QPushButton probe;
        QFont font = button.font();
        font.setBold(bold);
        probe.setFont(font);
        probe.setIcon(button.icon());
        probe.setIconSize(button.iconSize());
        for (const QString& caption : captions) {
            probe.setText(caption);
            widest = std::max(widest, probe.sizeHint().width());
        }
    }
    button.setMinimumWidth(widest);
}

}  // namespace korv
