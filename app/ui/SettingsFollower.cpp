#include "SettingsFollower.h"

#include "OptionPairs.h"

#include <QCoreApplication>

namespace korv {

namespace {

constexpr int kFollowDelayMs = 1;  // a restart is followed as soon as events run

// The settings by their frames' captions, in the user's language.
QString settingsOf(const std::vector<SettingChoice>& choices) {
    QStringList captions;
    for (const SettingChoice& choice : choices)
        captions << QCoreApplication::translate("image", optionPair(choice.setting).frameCaption);
    return captions.join(QStringLiteral(", "));
}

QString shown(const char* text) {
    return QCoreApplication::translate("app", text);
}

}  // namespace

SettingsFollower::SettingsFollower(AppContext& context, Window window, QObject* parent)
    : QObject(parent),
      context_(context),
      window_(std::move(window)),
      followTimer_(context.clock.createTimer()) {
    // Followed once the work the restart happened in is over: that work's
    // own writes are done, and the settings' writes never cut into it.
    connect(&context.link, &SerialLink::linkRestarted, this, &SettingsFollower::onLinkRestarted);
    followTimer_->setInterval(kFollowDelayMs);
    followTimer_->onTick = [this] {
        followTimer_->setEnabled(false);
        // Else at the lock's next release.
        if (pending_ && (!context_.session.Busy() || lockLeftHeld_)) follow();
    };
    busyListener_ = context.session.addBusyListener([this](bool busy) {
        lockLeftHeld_ = false;  // taken by some work, or free
        if (!busy && pending_) followTimer_->setEnabled(true);
    });
}

SettingsFollower::~SettingsFollower() {
    context_.session.removeBusyListener(busyListener_);
}

void SettingsFollower::onLinkRestarted() {
    pending_ = true;
    if (!context_.session.Busy()) followTimer_->setEnabled(true);
}

void SettingsFollower::windowGivenBack() {
    lockLeftHeld_ = true;
    followTimer_->setEnabled(true);
}

void SettingsFollower::radioRead(const QString& serial) {
    pending_ = false;
    if (serial != serial_) kept_.forget();
    serial_ = serial;
}

void SettingsFollower::follow() {
    const SettingsAfterRestart after = keepSettingsAfterRestart(
        context_.memory, context_.session, context_.link, kept_, window_.writeAgain);
    // Restarts on the way were followed by the rounds: the last read came after them.
    pending_ = false;
    if (after.read) window_.showHeld(after.held);
    const QString note = noteOf(after);
    if (!note.isEmpty()) window_.tell(note);
}

QString SettingsFollower::noteOf(const SettingsAfterRestart& after) const {
    if (!after.read) return shown(kUnread);
    const QString written = settingsOf(after.writtenAgain);
    const QString notHeld = settingsOf(after.notHeld);
    if (!written.isEmpty() && !notHeld.isEmpty())
        return shown(kWrittenAgainAndNotHeld).arg(written, notHeld);
    if (!notHeld.isEmpty()) return shown(kNotHeld).arg(notHeld);
    if (!written.isEmpty()) return shown(kWrittenAgain).arg(written);
    return {};
}

}  // namespace korv
