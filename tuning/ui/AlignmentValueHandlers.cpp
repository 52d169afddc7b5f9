/*
 * Carries changes between the page's sliders and boxes and the radio's memory. A slider's Move
 * only updates its box, while its Change stores the value, writes it live and refreshes the box;
 * Enter in a value box checks the range, stores the entry and brings the slider to it. These
 * writes run under a BusyScope and go through keep, which hands them to the keepChange hook if one
 * is set. Band-edge and power values also emit interpChnlValues for the grid quantity they feed.
 * RX trims start a live test, which the event filter ends when focus leaves the control.
 */
#include "AlignmentValueHandlers.h"

#include "AlignmentPage.h"
#include "AlignmentWrites.h"
#include "NumberText.h"
#include "SummaryLayout.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace korv {

namespace {

int valueOf(const QWidget* slider) {
    return slider->property("Value").toInt();
}

bool isEnter(const QKeyEvent* key) {
    // Key_Return is the main key, Key_Enter the one on the keypad.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

AlignmentValueHandlers::AlignmentValueHandlers(AlignmentPage& page, RadioSession& session,
                                               RadioMemory& memory)
    : page_(page), session_(session), memory_(memory) {
    // The page must be fully built by now, as its controls are used here without null checks.
    for (const AlignmentValue& value : alignmentValues()) {
        QWidget* slider = page_.slider(value.slider);
        if (page_.hasSlider(value.slider)) {
            connect(slider, SIGNAL(Change()), this, SLOT(onSliderChange()));
            connect(slider, SIGNAL(Move()), this, SLOT(onSliderMove()));
            // Needed for FocusOut, which matters on RX trims alone.
            if (value.kind == AlignKind::RxTrim) slider->installEventFilter(this);
            valueControls_.add(slider);
        }
        valueControls_.add(page_.box(value.box));
        page_.box(value.box)->installEventFilter(this);
    }
    for (const ChannelValueRow& row : channelValueRows()) {
        for (int i = 0; i < kChannelCount; ++i) {
            gridBoxes_.add(page_.channelBox(row.quantity, i));
            page_.channelBox(row.quantity, i)->installEventFilter(this);
        }
    }
}

// Values without a Summary label (`label` null) show nowhere else.
void AlignmentValueHandlers::setSummary(const char* label, int element, const QString& text) {
    if (label) emit showOnSummary(summaryValueName(label, element), text);
}

void AlignmentValueHandlers::keep(const QString& control, const QString& from, const QString& to,
                                  bool settled, const std::function<void()>& work) {
    // The work passed in captures its caller's locals by reference, so keepChange must run it
    // before returning and must not store it for later. Sliders pass settled as false, entries
    // confirmed with Enter as true.
    if (keepChange) {
        keepChange(control, from, to, settled, work);
    } else {
        work();
    }
}

QString AlignmentValueHandlers::valueBefore(QWidget* slider, const QLineEdit* box) {
    // take() also forgets the drag, so the next one records a fresh start. With no drag it returns
    // a null string and the box still holds the old text. For a drag from 100 to 120 the box
    // already reads 120, and the recorded 100 is what counts.
    const QString dragged = dragStart_.take(slider);
    return dragged.isNull() ? box->text() : dragged;
}

void AlignmentValueHandlers::Scroll2Text(QWidget* slider, QLineEdit* box,
                                         const AlignmentValue& value, bool writeRadio) {
    // The box is set first because the live write below takes its number from the box.
    // onSliderChange already holds a BusyScope when it asks for a write, so the scopes nest.
    box->setText(QString::number(valueOf(slider)));
    if (writeRadio && !session_.PagesLoading) {
        const BusyScope busy(session_);
        writeLiveAlignmentValue(memory_, value, numericValue(box->text()));
    }
}

void AlignmentValueHandlers::Text2Scroll(QLineEdit* box, QWidget* slider,
                                         const AlignmentValue& value) {
    const std::optional<double> entry = wholeNumber(box->text());
    // Text that is no number is left in the box and the slider stays put.
    if (!entry) return;
    const double typed = *entry;
    // With a slider from 0 to 255 standing at 100, an entry of 300 puts 100 back in the box, 100
    // changes nothing, and 120 moves the slider and is written live.
    if (typed > slider->property("Max").toInt() || typed < slider->property("Min").toInt()) {
        box->setText(QString::number(valueOf(slider)));
    } else {
        if (typed == valueOf(slider)) return;
        slider->setProperty("Value", static_cast<int>(std::nearbyint(typed)));
        // While the pages load the slider still follows the box, but nothing goes to the radio.
        if (session_.PagesLoading) return;
        writeLiveAlignmentValue(memory_, value,
                                typed);  // the typed number, rounded only when stored
    }
    // Selects up to four characters, so the next number typed replaces them. The early returns
    // above skip this.
    box->setSelection(0, 4);
}

void AlignmentValueHandlers::onSliderChange() {
    // sender() is valid only in a slot called by a signal, so this must not be called directly.
    auto* slider = qobject_cast<QWidget*>(sender());
    const AlignmentValue* value = page_.valueOf(slider);
    if (!value) return;
    QLineEdit* box = page_.box(value->box);
    const int shown = valueOf(slider);
    const QString name = alignmentValueName(*value);
    // Has to be read before any write, because Scroll2Text overwrites the box. It also clears the
    // drag record when a case below returns early.
    const QString before = valueBefore(slider, box);
    // The box shows the slider's value once the step is written.
    const auto step = [&](const std::function<void()>& writes) {
        keep(name, before, QString::number(shown), false, writes);
    };
    switch (value->kind) {
        case AlignKind::Replicated:
            if (session_.PagesLoading) return;
            {
                const BusyScope busy(session_);
                step([&] {
                    storeAlignmentValue(memory_, *value, shown);
                    Scroll2Text(slider, box, *value, true);
                });
            }
            // Read after the step, when the box shows the new value.
            setSummary(value->summaryLabel, 1, box->text());
            break;
        case AlignKind::RxTrim:
            if (session_.Busy()) return;  // the live test's own exchanges run
            {
                const BusyScope busy(session_);
                step([&] {
                    storeAlignmentValue(memory_, *value, shown);
                    Scroll2Text(slider, box, *value, true);
                });
                // Started by the first step only; further steps find the test running.
                if (!rxTrimLive()) startRxTrimLive();
            }
            setSummary(value->summaryLabel, 1, box->text());
            break;
        case AlignKind::BandEdge: {
            if (session_.PagesLoading) return;
            const BusyScope busy(session_);
            step([&] {
                storeAlignmentValue(memory_, *value, shown);
                Scroll2Text(slider, box, *value, true);
                // Comes after the store and the box update, so a directly connected receiver finds
                // the new value in both.
                emit interpChnlValues(value->recompute);
            });
            break;
        }
        case AlignKind::Power: {
            if (session_.PagesLoading) return;
            const BusyScope busy(session_);
            step([&] {
                Scroll2Text(slider, box, *value, true);
                // Unlike the other kinds, the stored number is read back from the box, so
                // Scroll2Text has to run first.
                storeAlignmentValue(memory_, *value, numericValue(box->text()));
                emit interpChnlValues(value->recompute);
            });
            break;
        }
    }
}

// A drag only moves the box along; the radio is written once, at release.
void AlignmentValueHandlers::onSliderMove() {
    auto* slider = qobject_cast<QWidget*>(sender());
    if (const AlignmentValue* value = page_.valueOf(slider)) {
        // Only the first Move of a drag records the text; later ones would record values from the
        // middle of the drag.
        if (!dragStart_.contains(slider)) dragStart_.insert(slider, page_.box(value->box)->text());
        Scroll2Text(slider, page_.box(value->box), *value, false);
    }
}

// Enter in a value's box; true when the key is consumed.
bool AlignmentValueHandlers::boxEnter(QLineEdit* box, const AlignmentValue& value) {
    // Returning false leaves the key unconsumed and the entry untouched.
    if (value.kind == AlignKind::RxTrim && session_.Busy()) return false;
    QWidget* slider = page_.slider(value.slider);
    const std::optional<double> entry = wholeNumber(box->text());
    const bool numeric = entry.has_value();
    const double typed = entry.value_or(0.0);
    // Checked against the table's range. An entry outside it brings back the slider's value, while
    // text that is no number stays as typed; both still consume the key.
    const bool inRange = numeric && typed >= value.range.min && typed <= value.range.max;
    if (numeric && !inRange) {
        box->setText(QString::number(valueOf(slider)));
    } else if (inRange) {
        const BusyScope busy(session_);
        // The box keeps the entry as typed.
        keep(alignmentValueName(value), QString::number(valueOf(slider)), box->text(), true, [&] {
            switch (value.kind) {
                case AlignKind::Replicated:
                case AlignKind::RxTrim:
                    // Stored before Text2Scroll, which returns early when the slider already
                    // stands at the entry; the store therefore happens even for an unchanged
                    // number.
                    storeAlignmentValue(memory_, value, typed);
                    Text2Scroll(box, slider, value);
                    break;
                case AlignKind::BandEdge:
                case AlignKind::Power:
                    storeAlignmentValue(memory_, value, typed);
                    emit interpChnlValues(value.recompute);
                    Text2Scroll(box, slider, value);
                    break;
            }
        });
        setSummary(value.summaryLabel, 1, box->text());
        if (value.kind == AlignKind::RxTrim && !rxTrimLive()) startRxTrimLive();
    }
    return true;
}

void AlignmentValueHandlers::gridEnter(QLineEdit* box, const ChannelValueRow& row, int channel) {
    const std::optional<double> typed = wholeNumber(box->text());
    // An entry that is no number or lies outside the row's limits is neither written nor replaced;
    // it stays in the box.
    if (typed && *typed >= row.min && *typed <= row.max) {
        // Copied before SavedBoxText takes the new entry. A second Enter in the same box then
        // reports its change from the entry just accepted, not from the older text.
        const QString before = SavedBoxText;
        SavedBoxText = box->text();
        {
            const BusyScope busy(session_);
            keep(QStringLiteral("%1 channel %2").arg(QLatin1String(row.caption)).arg(channel + 1),
                 before, SavedBoxText, true,
                 [&] { writeChannelValue(memory_, row, channel, *typed); });
        }
        // channel counts from 0 and the Summary's elements from 1.
        setSummary(row.summary, channel + 1, box->text());
    }
}

bool AlignmentValueHandlers::gridKeyPress(QLineEdit* box, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event))) return false;
    for (const ChannelValueRow& row : channelValueRows()) {
        for (int i = 0; i < kChannelCount; ++i) {
            // The box is recognised by its address, which gives its row and channel.
            if (page_.channelBox(row.quantity, i) != box) continue;
            gridEnter(box, row, i);
            // Reached for a refused entry too, since gridEnter reports no result.
            EntryBoxes::entryTaken(box);
            return true;
        }
    }
    return false;
}

void AlignmentValueHandlers::stopRxTrimLiveWhenIdle() {
    constexpr int kRetryMs = 50;
    // Checked again on every attempt, as the wait can outlast the test.
    if (!rxTrimLive()) return;  // ended meanwhile (another page, "Exit")
    if (session_.Busy()) {
        // Passing this as the context drops the pending call if the handlers are destroyed first.
        QTimer::singleShot(kRetryMs, this, &AlignmentValueHandlers::stopRxTrimLiveWhenIdle);
        return;
    }
    stopRxTrimLive();
}

bool AlignmentValueHandlers::eventFilter(QObject* watched, QEvent* event) {
    // A filter sees keys sent to a disabled box too: a box locked for an
    // exchange, or without its slider, takes no entry.
    if (event->type() == QEvent::KeyPress && !static_cast<QWidget*>(watched)->isEnabled())
        return false;
    const AlignmentValue* value = page_.valueOf(watched);
    // The grid's boxes have no row in valueOf, so they arrive here.
    if (!value) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) return gridKeyPress(box, event);
        return false;
    }
    if (event->type() == QEvent::FocusOut && value->kind == AlignKind::RxTrim) {
        // Leaving the control ends the live test; a lock for an exchange, a
        // switch to another program (to read a meter), a menu, or the page
        // going behind another ("Restore EE") does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const auto* control = static_cast<QWidget*>(watched);
        if (control->isEnabled() && control->isVisible() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            if (reason == Qt::MouseFocusReason) {
                // A press on another control: its click comes first. Ending the
                // test now would lock the window before the button is released,
                // and the click would be lost.
                QTimer::singleShot(0, this, &AlignmentValueHandlers::stopRxTrimLiveWhenIdle);
            } else {
                stopRxTrimLive();
            }
        }
        // The focus event always goes on to the control, whether or not the test ends.
        return false;
    }
    // Null for a slider, so Enter on a slider passes through.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        const bool taken = boxEnter(box, *value);
        // Skipped when boxEnter declines, as it does for an RX trim while the session is busy; the
        // key then goes on to the box.
        if (taken) EntryBoxes::entryTaken(box);
        return taken;
    }
    return false;
}

}  // namespace korv
