#pragma once
// What the Alignment page's sliders and boxes do: a slider's Change writes
// its value into the radio's EEPROM and live RAM; a drag only moves the box
// along; Enter in a box takes the typed value; the per-channel grid boxes
// write one channel's byte. Every write follows the alignment table.

#include "AlignmentTable.h"
#include "EntryBoxes.h"
#include "RadioMemory.h"

#include <QHash>
#include <QObject>

#include <functional>

class QLineEdit;

namespace korv {

class AlignmentPage;

// Owned by the main window and destroyed before its pages, so that no event
// of a page being torn down reaches these handlers.
class AlignmentValueHandlers : public QObject {
    Q_OBJECT
    // First, so that it is built before the reference bound to its text below.
    EntryBoxes gridBoxes_;

public:
    AlignmentValueHandlers(AlignmentPage& page, RadioSession& session, RadioMemory& memory);

    // Runs the writes of a value's change (`work`) as one change of the
    // radio's programming record, by the value's name, its value before and
    // the value it is given: `settled` for an entry, not for a slider's step,
    // after which the value may move on. Unset, the work just runs.
    std::function<void(const QString& control, const QString& from, const QString& to, bool settled,
                       const std::function<void()>& work)>
        keepChange;
    // The receive-trim live test, which belongs to another part of the
    // window; set by the main window.
    std::function<void()> startRxTrimLive;
    std::function<void()> stopRxTrimLive;
    std::function<bool()> rxTrimLive;

    void Scroll2Text(QWidget* slider, QLineEdit* box, const AlignmentValue& value, bool writeRadio);
    void Text2Scroll(QLineEdit* box, QWidget* slider, const AlignmentValue& value);

    // The text a grid box had when it got the focus or took its last entry.
    QString& SavedBoxText = gridBoxes_.savedText;
    void resumeFocus() {
        gridBoxes_.resumeFocus();
        valueControls_.resumeFocus();
    }

signals:
    // The per-channel recomputation, which belongs to another part of the window.
    void interpChnlValues(ChannelQuantity quantity);
    // Shows a text on the Summary page's label `label` ("Label52(1)").
    void showOnSummary(const QString& label, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSliderChange();
    void onSliderMove();

private:
    // Ends the receive-trim live test once no exchange runs.
    void stopRxTrimLiveWhenIdle();

    bool boxEnter(QLineEdit* box, const AlignmentValue& value);
    void gridEnter(QLineEdit* box, const ChannelValueRow& row, int channel);
    bool gridKeyPress(QLineEdit* box, QEvent* event);
    void setSummary(const char* label, int element, const QString& text);
    // Runs `work` through keepChange, when set.
    void keep(const QString& control, const QString& from, const QString& to, bool settled,
              const std::function<void()>& work);
    // The box's text before a slider's step or drag.
    QString valueBefore(QWidget* slider, const QLineEdit* box);

    AlignmentPage& page_;
    RadioSession& session_;
    RadioMemory& memory_;
    // The value sliders and boxes keep what was typed; they only keep the focus.
    EntryBoxes valueControls_{false};
    // The value a slider had when its thumb began to move: the drag moves
    // the box along before the release writes.
    QHash<QWidget*, QString> dragStart_;
};

}  // namespace korv
