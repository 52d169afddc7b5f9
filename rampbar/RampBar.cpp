#include "RampBar.h"

#include "Contrast.h"
#include "RampBarAccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace rampslide {

namespace {

std::atomic<int> gLiveInstances{0};

constexpr int kFrame = 1;  // room for the focus frame around the inner area
constexpr qint16 kDefaultLargeChange = 1;
constexpr qint16 kDefaultSmallChange = 1;
constexpr qint16 kDefaultMax = 255;
constexpr qint16 kDefaultMin = 0;
constexpr qint16 kDefaultValue = 0;

qint16 toInt16(double value) {
    const double rounded = std::nearbyint(value);  // halves to even
    return static_cast<qint16>(std::clamp(rounded, double(std::numeric_limits<qint16>::min()),
                                          double(std::numeric_limits<qint16>::max())));
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(false);
    QFont bold = button->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    button->setFont(bold);
    return button;
}

}  // namespace

RampBar::RampBar(QWidget* parent) : QWidget(parent) {
    ++gLiveInstances;
    registerRampBarAccessible();
    setObjectName(QStringLiteral("RampBar"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(60, 14);

    minus_ = makeButton(QStringLiteral("Minus"), QStringLiteral("-"), this);
    track_ = new QWidget(this);
    track_->setObjectName(QStringLiteral("Track"));
    track_->setAutoFillBackground(true);
    track_->setCursor(Qt::ArrowCursor);
    QPalette trackPalette = track_->palette();
    trackPalette.setColor(QPalette::Window, palette().color(QPalette::Light));
    track_->setPalette(trackPalette);
    thumb_ = makeButton(QStringLiteral("Thumb"), QString(), this);
    plus_ = makeButton(QStringLiteral("Plus"), QStringLiteral("+"), this);

    // One step per press: the buttons act on the press itself.
    connect(minus_, &QPushButton::pressed, this, &RampBar::stepDown);
    connect(plus_, &QPushButton::pressed, this, &RampBar::stepUp);
    track_->installEventFilter(this);
    thumb_->installEventFilter(this);
    layoutParts();
}

RampBar::~RampBar() {
    --gLiveInstances;
}

int RampBar::liveInstances() {
    return gLiveInstances;
}

void RampBar::setValue(qint16 value) {
    if (value == value_) return;
    value_ = value;
    placeThumb(positionFor(value_));
    QAccessibleValueChangeEvent changed(this, int(value_));
    QAccessible::updateAccessibility(&changed);
}

void RampBar::moveByUser(qint16 value) {
    if (!isEnabled()) return;  // locked by the host, as for the mouse and the keys
    if (min_ <= max_) value = std::clamp(value, min_, max_);
    if (value == value_) return;
    setValue(value);
    emit Change();
}

void RampBar::nameStepButtons() {
    const QAccessibleInterface* self = QAccessible::queryAccessibleInterface(this);
    const QString name = self ? self->text(QAccessible::Name).trimmed() : accessibleName();
    const auto named = [&name](const char* alone, const char* withName) {
        return name.isEmpty() ? QCoreApplication::translate("rampbar", alone)
                              : QCoreApplication::translate("rampbar", withName).arg(name);
    };
    //: The "-" button of a slider, %1 the slider's name.
    minus_->setAccessibleName(
        named(QT_TRANSLATE_NOOP("rampbar", "Down"), QT_TRANSLATE_NOOP("rampbar", "%1 down")));
    //: The "+" button of a slider, %1 the slider's name.
    plus_->setAccessibleName(
        named(QT_TRANSLATE_NOOP("rampbar", "Up"), QT_TRANSLATE_NOOP("rampbar", "%1 up")));
}

void RampBar::InitProperties() {
    value_ = kDefaultValue;
    max_ = kDefaultMax;
    min_ = kDefaultMin;
    largeChange_ = kDefaultLargeChange;
    smallChange_ = kDefaultSmallChange;
}

void RampBar::ReadProperties(const QVariantMap& bag) {
    const auto read = [&bag](const char* key, qint16 fallback) {
        const QVariant stored = bag.value(QLatin1String(key));
        return stored.isValid() ? static_cast<qint16>(stored.toInt()) : fallback;
    };
    setValue(read("Value", kDefaultValue));
    setMax(read("Max", kDefaultMax));
    setMin(read("Min", kDefaultMin));
    setLargeChange(read("LargeChange", kDefaultLargeChange));
    setSmallChange(read("SmallChange", kDefaultSmallChange));
}

QVariantMap RampBar::WriteProperties() const {
    QVariantMap bag;
    const auto write = [&bag](const char* key, qint16 value, qint16 fallback) {
        if (value != fallback) bag.insert(QLatin1String(key), int(value));
    };
    write("Value", value_, kDefaultValue);
    write("Max", max_, kDefaultMax);
    write("Min", min_, kDefaultMin);
    write("LargeChange", largeChange_, kDefaultLargeChange);
    write("SmallChange", smallChange_, kDefaultSmallChange);
    return bag;
}

RampBar::Geometry RampBar::geometry() const {
    const double inner = std::max(0, width() - 2 * kFrame);
    return {inner / 14.0, 12.0 * inner / 14.0, inner / 14.0};
}

double RampBar::positionFor(qint16 value) const {
    const Geometry g = geometry();
    const int span = int(max_) - int(min_);
    // An empty range has no position for a value: the thumb rests at the left end.
    if (span == 0) return g.buttonWidth;
    return (g.trackWidth - g.thumbWidth) * (int(value) - int(min_)) / double(span) + g.buttonWidth;
}

qint16 RampBar::valueAt(double left) const {
    const Geometry g = geometry();
    const double travel = g.trackWidth - g.thumbWidth;
    if (travel <= 0) return value_;
    return toInt16((left - g.buttonWidth) * (int(max_) - int(min_)) / travel + min_);
}

void RampBar::placeThumb(double left) {
    thumbLeft_ = left;
    const Geometry g = geometry();
    // A value outside Min..Max puts the thumb off the track by the formula;
    // it is drawn at the track's end so it stays on the control, where the
    // user can still grab it and drag it back into range.
    const int lowest = qRound(g.buttonWidth);
    const int highest = std::max(lowest, qRound(g.buttonWidth + g.trackWidth - g.thumbWidth));
    thumb_->setGeometry(kFrame + std::clamp(qRound(left), lowest, highest), kFrame,
                        qRound(g.thumbWidth), std::max(0, height() - 2 * kFrame));
}

void RampBar::layoutParts() {
    const Geometry g = geometry();
    const int h = std::max(0, height() - 2 * kFrame);
    const int minusRight = qRound(g.buttonWidth);
    const int plusLeft = qRound(13.0 * g.buttonWidth);
    minus_->setGeometry(kFrame, kFrame, minusRight, h);
    track_->setGeometry(kFrame + minusRight, kFrame, plusLeft - minusRight, h);
    plus_->setGeometry(kFrame + plusLeft, kFrame, width() - 2 * kFrame - plusLeft, h);
    placeThumb(g.buttonWidth);
    thumb_->raise();
}

void RampBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();  // the thumb goes to the left end, whatever the value
}

void RampBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeThumb(positionFor(value_));
    nameStepButtons();
}

void RampBar::stepDown() {
    if (value_ <= min_) return;
    setValue(static_cast<qint16>(value_ - smallChange_));
    placeThumb(positionFor(value_));
    emit Change();
}

void RampBar::stepUp() {
    if (value_ >= max_) return;
    setValue(static_cast<qint16>(value_ + smallChange_));
    placeThumb(positionFor(value_));
    emit Change();
}

// A press on the track pages towards it, one large change at a time, and
// stops at the end. The comparisons are in single precision, so a press
// exactly at the thumb's edge does nothing.
void RampBar::pageTowards(double trackX) {
    const Geometry g = geometry();
    const float x = static_cast<float>(trackX);
    const float thumbStart = static_cast<float>(thumbLeft_ - g.buttonWidth);
    const float thumbEnd = static_cast<float>(thumbLeft_ - g.buttonWidth + g.thumbWidth);
    if (x < thumbStart && value_ > min_) {
        pageDown();
    } else if (x > thumbEnd && value_ < max_) {
        pageUp();
    }
}

void RampBar::pageDown() {
    if (value_ <= min_) return;
    const int lower = int(value_) - int(largeChange_);
    setValue(lower > min_ ? static_cast<qint16>(lower) : min_);
    placeThumb(positionFor(value_));
    emit Change();
}

void RampBar::pageUp() {
    if (value_ >= max_) return;
    const int higher = int(value_) + int(largeChange_);
    setValue(higher < max_ ? static_cast<qint16>(higher) : max_);
    placeThumb(positionFor(value_));
    emit Change();
}

void RampBar::thumbPressed(double x) {
    dragOffset_ = qRound(x - thumbLeft_);
}

// The ends of the travel are taken exactly, not rounded to a whole unit: a
// rounded end lies a fraction inside the track, which on a narrow control
// with a wide range is worth a whole step (0 to 255 would stop at 1).
void RampBar::thumbMoved(double x) {
    const Geometry g = geometry();
    double left = std::nearbyint(x - dragOffset_);
    left = std::max(left, g.buttonWidth);
    left = std::min(left, g.buttonWidth + g.trackWidth - g.thumbWidth);
    placeThumb(left);
    setValue(valueAt(left));  // snaps the thumb only when the value changed
    emit Move();
}

void RampBar::thumbReleased() {
    setValue(valueAt(thumbLeft_));
    emit Change();
}

double RampBar::controlX(QObject* part, const QPointF& local) const {
    const auto* widget = static_cast<QWidget*>(part);
    return widget->x() - kFrame + local.x();
}

bool RampBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != track_ && watched != thumb_) return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    // A filter sees the parts' mouse events even while the control is
    // disabled (the host locks it during its own work): act only when enabled.
    if (!isEnabled()) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const double x = controlX(watched, mouse->position());
    if (watched == track_) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            pageTowards(x - geometry().buttonWidth);
        }
        return false;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            thumbPressed(x);
            break;
        case QEvent::MouseMove:
            if (mouse->buttons() != Qt::NoButton) thumbMoved(x);
            break;
        case QEvent::MouseButtonRelease:
            thumbReleased();
            break;
        default:
            break;
    }
    return false;  // the thumb still draws itself pressed and released
}

void RampBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            stepDown();
            break;
        case Qt::Key_Right:
            stepUp();
            break;
        case Qt::Key_PageDown:
            pageDown();
            break;
        case Qt::Key_PageUp:
            pageUp();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

// The focus ring is drawn whenever the slider has the focus, solid, in the
// theme's highlight shaded until it stands out from both the window around
// it and the parts inside it: a style's faint focus frame is easily missed
// beside a row of buttons.
void RampBar::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    const QPalette& colours = palette();
    const QColor ring = korv::contrast::ringColour(
        colours.color(QPalette::Highlight),
        {colours.color(QPalette::Window), colours.color(QPalette::Button),
         colours.color(QPalette::Light)});
    QPainter painter(this);
    painter.setPen(QPen(ring, kFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(rect()).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
}

void RampBar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void RampBar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace rampslide
