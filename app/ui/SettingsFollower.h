#pragma once
// The main window's part in keeping the on/off settings across a restart of
// the radio: after every restart or recovery of the link (a reset the window
// sends, a recovery after a failure), once the work it happened in is over,
// the settings are read back, those the technician chose in this run and the
// radio lost are written again through the Settings page, and the pages
// show what the radio then holds. The window's note line tells what was
// written again, or what could not be.

#include "AppContext.h"
#include "KeptSettings.h"
#include "SettingsAfterRestart.h"

#include <QObject>

#include <functional>
#include <memory>

namespace korv {

class SettingsFollower : public QObject {
    Q_OBJECT
public:
    // The note line's texts, translated in the "app" context where shown;
    // %1 and %2 are lists of the settings' frame captions.
    static constexpr const char* kWrittenAgain =
        QT_TRANSLATE_NOOP("app", "Written again after the radio restarted: %1.");
    static constexpr const char* kNotHeld = QT_TRANSLATE_NOOP(
        "app", "Not taken again after the radio restarted: %1 (shown as the radio holds them).");
    static constexpr const char* kWrittenAgainAndNotHeld = QT_TRANSLATE_NOOP(
        "app",
        "Written again after the radio restarted: %1. Not taken again: %2 (shown as the radio "
        "holds them).");
    static constexpr const char* kUnread =
        QT_TRANSLATE_NOOP("app", "The radio restarted and its settings could not be read back.");

    // What the follower works on in the window.
    struct Window {
        WriteSettingAgain writeAgain;  // the Settings page's change, journaled
        std::function<void(const OptionByteValues& held)> showHeld;  // page and Summary
        std::function<void(const QString& note)> tell;               // the note line
    };

    SettingsFollower(AppContext& context, Window window, QObject* parent = nullptr);
    ~SettingsFollower() override;

    // A setting changed on the Settings page that went to the radio.
    void chosen(SettingChoice choice) { kept_.chosen(choice); }
    // A full read of the radio, of the unit with `serial`: it shows what the
    // radio holds, after any restart during it. The choices made on another
    // unit are forgotten.
    void radioRead(const QString& serial);
    // A restore brings its own settings: the choices made before it go.
    void forget() { kept_.forget(); }
    // A restart has not been followed yet.
    bool followPending() const { return pending_; }
    // The exit dialog's "Cancel" gives the window back with the lock still
    // held, no exchange running: a restart of the hand-back is followed as
    // soon as events run, unless some work takes the lock first (and it is
    // followed when that work releases it).
    void windowGivenBack();

    const KeptSettings& kept() const { return kept_; }

private:
    void onLinkRestarted();
    void follow();
    QString noteOf(const SettingsAfterRestart& after) const;

    AppContext& context_;
    Window window_;
    KeptSettings kept_;
    QString serial_;
    bool pending_ = false;
    bool lockLeftHeld_ = false;           // by "Cancel": the follow need not wait for its release
    std::unique_ptr<Timer> followTimer_;  // follows a restart once the lock is free
    int busyListener_ = 0;
};

}  // namespace korv
