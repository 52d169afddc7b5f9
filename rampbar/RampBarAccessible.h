#pragma once
// What a screen reader is told of a RampBar: a slider with its value, its
// range and its step, named as the host names the control, whose two step
// buttons say what they do. The track and the thumb are its own drawing,
// not controls of their own: the slider's value stands for them.

class QAccessibleInterface;
class QObject;
class QString;

namespace rampslide {

// Makes the library's sliders known to Qt's accessibility, once, from the
// library itself: the host links nothing of it. Undone when the library
// is unloaded.
void registerRampBarAccessible();

}  // namespace rampslide
