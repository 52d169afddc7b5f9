#pragma once
// RampBar: a horizontal value slider made of a "-" button, a track with a
// draggable thumb and a "+" button. The host knows it only by class name, its
// five integer properties and its two signals: Change after a step or a
// release of the thumb, Move at every movement of a dragged thumb. Setting a
// property never raises a signal.

#include <QVariantMap>
#include <QWidget>

#include <array>

class QPushButton;

namespace rampslide {

class RampBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 LargeChange READ largeChange WRITE setLargeChange)
    Q_PROPERTY(qint16 SmallChange READ smallChange WRITE setSmallChange)
    Q_PROPERTY(qint16 Max READ max WRITE setMax)
    Q_PROPERTY(qint16 Min READ min WRITE setMin)
    Q_PROPERTY(qint16 Value READ value WRITE setValue)

public:
    explicit RampBar(QWidget* parent = nullptr);
    ~RampBar() override;

    qint16 largeChange() const { return largeChange_; }
    qint16 smallChange() const { return smallChange_; }
    qint16 max() const { return max_; }
    qint16 min() const { return min_; }
    qint16 value() const { return value_; }
    void setLargeChange(qint16 step) { largeChange_ = step; }
    void setSmallChange(qint16 step) { smallChange_ = step; }
    void setMax(qint16 max) { max_ = max; }
    void setMin(qint16 min) { min_ = min; }
    void setValue(qint16 value);

    // Host hooks for the persisted properties: defaults of a new instance,
    // load (keys "Value", "Max", "Min", "LargeChange", "SmallChange"; a
    // missing key gives the default) and save (defaults left out).
    Q_INVOKABLE void InitProperties();
    Q_INVOKABLE void ReadProperties(const QVariantMap& bag);
    Q_INVOKABLE QVariantMap WriteProperties() const;

    // The thumb's left edge in control units (pixels of the inner area).
    double thumbLeft() const { return thumbLeft_; }
    // Instances alive in this library.
    static int liveInstances();

    // For a screen reader: a value the user chose through it, which acts as
    // a step does (kept to Min..Max, and Change raised when it moved); the
    // "-" and "+" buttons; naming them after the slider ("Audio PA Gain
    // down"), whose name the host gives it as its accessibleName.
    void moveByUser(qint16 value);
    std::array<QPushButton*, 2> stepButtons() const { return {minus_, plus_}; }
    void nameStepButtons();

signals:
    void Change();
    void Move();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Geometry {
        double buttonWidth;  // B, also the track's left edge
        double trackWidth;   // T
        double thumbWidth;   // U
    };
    Geometry geometry() const;
    double positionFor(qint16 value) const;
    qint16 valueAt(double left) const;
    void placeThumb(double left);
    void layoutParts();
    void stepDown();
    void stepUp();
    void pageTowards(double trackX);
    void pageDown();
    void pageUp();
    void thumbPressed(double controlX);
    void thumbMoved(double controlX);
    void thumbReleased();
    double controlX(QObject* part, const QPointF& local) const;

    qint16 largeChange_ = 1;
    qint16 smallChange_ = 1;
    qint16 max_ = 255;
    qint16 min_ = 0;
    qint16 value_ = 0;
    double thumbLeft_ = 0;
    int dragOffset_ = 0;

    QPushButton* minus_;
    QWidget* track_;
    QPushButton* thumb_;
    QPushButton* plus_;
};

}  // namespace rampslide
