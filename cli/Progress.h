#pragma once
// What the command line shows on standard error while it works with the
// radio, so that a slow line is never a silent one. On a terminal: one line
// redrawn in place ("korvqpsw-cli: writing 12 of 40 blocks (9 s)"), a few
// times a second at most. Elsewhere (a pipe, a log file): a plain line when a
// phase begins and again every few seconds while it lasts. With --quiet:
// nothing but the messages. Messages always start on a line of their own.

#include "Clock.h"

#include <QString>

#include <functional>

namespace korv::cli {

class Progress {
public:
    enum class Form { Bar, Lines, Quiet };
    // What a phase counts.
    enum class Count {
        Exchanges,  // exchanges with the radio begun: shown as a percentage of `total`
        Blocks,     // EEPROM blocks written: shown as "n of total blocks"
    };

    // The bar on a terminal, lines elsewhere; nothing with --quiet.
    static Form formFor(bool quiet, bool terminal);

    // The longest time between two lines, and between two redraws of the bar.
    static constexpr qint64 kLineEveryMs = 5000;
    static constexpr qint64 kRedrawEveryMs = 250;

    // `write` puts text on standard error as it is, without a line end of its own.
    Progress(const Clock& clock, Form form, std::function<void(const QByteArray&)> write);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // A new phase: "reading the radio", "writing". `total` 0: not known.
    void begin(const QString& what, int total = 0, Count count = Count::Exchanges);
    // The link began an exchange with the radio.
    void exchangeStarted();
    // The link wrote an EEPROM block.
    void blockWritten();
    // Time passes in a wait: shows the phase when it is due.
    void tick();
    // "korvqpsw-cli: " and `text` on a line of its own, in every form.
    void message(const QString& text);
    // Ends the bar's line, so that what follows starts on a line of its own.
    void endLine();

    // The phase as shown: "reading the radio ... 37% (4 s)".
    QString status() const;

private:
    void show(bool due);

    const Clock& clock_;
    const Form form_;
    std::function<void(const QByteArray&)> write_;
    QString what_;
    int total_ = 0;
    Count count_ = Count::Exchanges;
    int exchanges_ = 0;
    int blocks_ = 0;
    qint64 phaseStart_ = 0;
    qint64 shownAt_ = 0;
    QString shown_;         // the bar's text as drawn, or the last line
    bool barOpen_ = false;  // the bar is on the terminal's current line
};

// The display of the command running now, which fail() and the prompts end
// the bar of before they print; null when none is shown.
Progress* shownProgress();
void setShownProgress(Progress* progress);

}  // namespace korv::cli
