#pragma once
// How a test button looks while it holds the radio in a test state (the
// transmitter keyed, the squelch held open): a strong colour and bold type,
// so that a keyed radio is seen at a glance, not only by the changed word.

#include <QStringList>

class QPalette;
class QPushButton;

namespace korv {

enum class KeyedState { Off, Transmitting, SquelchOpen };

// Shows `state` on `button`; Off gives it back the window's own look
// (`windowPalette`). The button's "keyed" property tells the state too.
void showKeyed(QPushButton& button, KeyedState state, const QPalette& windowPalette);

// Makes `button` wide enough for each of its `captions` in either look, plain
// or keyed: a change of state then moves nothing beside it.
void fitEveryCaption(QPushButton& button, const QStringList& captions);

}  // namespace korv
