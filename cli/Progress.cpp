/*
 * Keeps the state of one phase of work and decides when it is worth showing. begin() resets the
 * counters and shows the phase at once; the exchange, block and tick calls then go through show(),
 * which holds them to the interval of the form in use. In the bar form the text stays on an open
 * line, so endLine() has to run before anything else is printed.
 */
#include "Progress.h"

#include <algorithm>

namespace korv::cli {

namespace {

const QString kPrefix = QStringLiteral("korvqpsw-cli: ");

// Not owned, and not cleared by the destructor: whoever sets it must set null before that Progress
// goes away.
Progress* shown = nullptr;

}  // namespace

Progress* shownProgress() {
    return shown;
}

void setShownProgress(Progress* progress) {
    shown = progress;
}

Progress::Form Progress::formFor(bool quiet, bool terminal) {
    if (quiet) return Form::Quiet;
    return terminal ? Form::Bar : Form::Lines;
}

Progress::Progress(const Clock& clock, Form form, std::function<void(const QByteArray&)> write)
    : clock_(clock), form_(form), write_(std::move(write)) {}

// This may still call `write`, so whatever that function uses must outlive the object.
Progress::~Progress() {
    endLine();
}

void Progress::begin(const QString& what, int total, Count count) {
    what_ = what;
    total_ = total;
    count_ = count;
    exchanges_ = 0;
    blocks_ = 0;
    phaseStart_ = clock_.nowMs();
    show(true);
}

void Progress::exchangeStarted() {
    ++exchanges_;
    show(false);
}

void Progress::blockWritten() {
    ++blocks_;
    show(false);
}

void Progress::tick() {
    show(false);
}

QString Progress::status() const {
    QString text = what_;
    if (count_ == Count::Blocks) {
        if (total_ > 0) {
            text += QStringLiteral(" %1 of %2 %3")
                        .arg(blocks_)
                        .arg(total_)
                        .arg(QLatin1String(total_ == 1 ? "block" : "blocks"));
        } else {
            text += QStringLiteral(", %1 %2 written")
                        .arg(blocks_)
                        .arg(QLatin1String(blocks_ == 1 ? "block" : "blocks"));
        }
    } else {
        text += QStringLiteral(" ...");
        // The exchange under way is not done yet; a retry never shows 100%.
        if (total_ > 0) {
            // With a total of 40, the 16th exchange begun means 15 done: 1500 / 40 shows 37%. With
            // retries the 45th would give 110, which is held at 99.
            const int done = std::max(0, exchanges_ - 1);
            text += QStringLiteral(" %1%").arg(std::min(99, done * 100 / total_));
        }
    }
    const qint64 seconds = (clock_.nowMs() - phaseStart_) / 1000;
    if (seconds > 0) text += QStringLiteral(" (%1 s)").arg(seconds);
    return text;
}

void Progress::show(bool phaseBegins) {
    if (form_ == Form::Quiet || what_.isEmpty()) return;
    const qint64 now = clock_.nowMs();
    const QString text = status();
    if (form_ == Form::Lines) {
        if (!phaseBegins && now - shownAt_ < kLineEveryMs) return;
        write_((kPrefix + text + QLatin1Char('\n')).toLocal8Bit());
    } else {
        if (barOpen_ && text == shown_) return;
        // A skipped redraw leaves shown_ and shownAt_ alone, so the next call still compares with
        // what is on the screen.
        if (barOpen_ && !phaseBegins && now - shownAt_ < kRedrawEveryMs) return;
        // Blanks over what is left of a longer text drawn before.
        const qsizetype blanks = barOpen_ ? std::max<qsizetype>(0, shown_.size() - text.size()) : 0;
        // The carriage return goes back to the line's start without clearing it. A text of 24
        // characters over one of 30 gets 6 blanks, or the old end would stay visible.
        write_((QStringLiteral("\r") + kPrefix + text + QString(blanks, QLatin1Char(' ')))
                   .toLocal8Bit());
        barOpen_ = true;
    }
    shown_ = text;
    shownAt_ = now;
}

void Progress::message(const QString& text) {
    endLine();
    write_((kPrefix + text + QLatin1Char('\n')).toLocal8Bit());
    // A message is as good as a progress line for whoever watches the log.
    if (form_ == Form::Lines) shownAt_ = clock_.nowMs();
}

void Progress::endLine() {
    // Only the bar form opens a line, so in the other forms, or when called twice, this writes
    // nothing.
    if (!barOpen_) return;
    write_("\n");
    barOpen_ = false;
    shown_.clear();
}

}  // namespace korv::cli
