#pragma once
// The main window: the radio's model and serial number, the command buttons
// and five pages behind one tab strip. It opens the port for the rest of the
// run, re-synchronises the link and reads the radio. Its wiring is in
// TabFormWiring.cpp, its read of the radio in InitChnlInfo.cpp.

#include "AppContext.h"
#include "ChannelQuantity.h"
#include "CutOffNote.h"
#include "OptionBytes.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;

namespace korv {

class AlignmentPage;
class NormExit;
class SummaryPage;
class WelcomeForm;

class TabForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 5;
    // Told when the port cannot be opened any more; translated in the "app"
    // context where shown.
    static constexpr const char* kPortLostMessage = QT_TRANSLATE_NOOP(
        "app",
        "Serial port %1 could not be opened: %2\n\nThe radio cannot be programmed until the port "
        "can be opened. Check the cable and the port, then choose it again with \"Programmer "
        "Configuration\".");

    TabForm(AppContext& context, WelcomeForm& welcome, QWidget* parent = nullptr);
    ~TabForm() override;

    // The window's load: caption, port opened, link re-synchronised, radio
    // read. False when the port could not be opened (the user has been told).
    bool Load();
    // Dumps the radio into the session's image and fills the pages from it.
    void InitChnlInfo();
    // Enables or disables everything of channels 3 to 8 and the TX low power
    // row: two-channel (QLNK) radios have no use for them.
    void EnableChannels3To8(bool enabled);
    // The on/off settings as the radio holds them (`held`, its option bytes)
    // on the Settings and Summary pages, the handlers quiet meanwhile.
    void showHeldSettings(const OptionByteValues& held);

    // Recomputes one per-channel quantity of all channels from the pages.
    void InterpChnlValues(ChannelQuantity quantity);

    // The alignment channel list, the transmit and monitor tests and their timers.
    class AlignmentWorkbench& workbench() {
        return *workbench_;
    }
    // "Read Radio" and "Exit".
    void readRadio();
    void exitRequested();
    // The program is asked to end from outside its Exit (the close box, a
    // signal). While a change is being written, the block on the line is
    // finished, no further one is started, and the user is told what the
    // radio now holds before the program ends with `status`; otherwise it
    // ends at once, with status 0 for a close and `status` for a signal.
    void stopRequested(CutCause cause, int status);

    void bringPageToFront(int page);
    int pageInFront() const { return pageInFront_; }
    QFrame* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    QTabBar* tabStrip() const { return tabStrip_; }
    NormExit* exitDialog() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The pages in the order of their tabs.
    enum Tab { kFrequency, kSettings, kAlignment, kSummary, kRestore };
    // A page as the programming record names it: its tab, never translated.
    static QString recordedPage(Tab tab);

    // TabFormWiring.cpp: the parts behind the pages made and connected to
    // them, the pages' changes kept in the programming record, the window's
    // life tied to the session, the link and the exit dialog.
    void wireParts();
    void wireHistory();
    void wireWindowLife();

    void renamePowerRows();
    void onTabChanged(int tab);
    void changePage(int tab);
    void showPageOfTab(int tab);
    void focusPageInFront(bool byKey);

    void handBackRadio();
    // The link's check before each exchange: a stop asked for during a
    // change ends the program here, between two blocks.
    void stopBeforeExchange();
    void endNow(int status);
    void buildTopRow();
    void buildPages();
    void addPageKeys();
    void fitToContents();
    void onBusyChanged(bool busy);

    AppContext& context_;
    int busyListener_ = 0;
    WelcomeForm& welcome_;
    QLabel* modelLabel_;
    QLabel* serialCaptionLabel_;
    QLabel* serialNumberLabel_;
    QPushButton* transmitButton_;
    QPushButton* monitorButton_;
    QPushButton* readRadioButton_;
    QPushButton* exitButton_;
    QPushButton* printButton_;
    QLabel* restartNote_ = nullptr;
    QTabBar* tabStrip_;
    QTabBar* coveredTabStrip_;
    bool warningFlag_ = true;       // the alignment warning is asked at the next visit of the page
    bool radioHandedBack_ = false;  // by "Exit", until the exit dialog's "Cancel"
    struct PendingStop {
        CutCause cause;
        int status;
    };
    std::optional<PendingStop> pendingStop_;  // asked for while a change was being written
    bool ending_ = false;
    QPointer<QWidget> focusBeforeLock_;  // the focus when the window was last locked
    QFrame* pageArea_ = nullptr;
    std::array<QFrame*, kPageCount> pages_{};
    int pageInFront_ = 0;
    // The tab a click or a page key asked for, until the strip changes to it.
    struct PageRequest {
        int tab = -1;
        bool byKey = false;
    } pageRequest_;
    std::unique_ptr<NormExit> exitDialog_;
    SummaryPage* summaryPage_ = nullptr;
    class FrequencyPage* frequencyPage_ = nullptr;
    std::unique_ptr<class PageFrequencyView> frequencyView_;
    std::unique_ptr<class PageChannelView> channelView_;
    std::unique_ptr<class FrequencyEntry> frequencyEntry_;
    std::unique_ptr<class AlignmentWorkbench> workbench_;
    AlignmentPage* alignmentPage_ = nullptr;
    class SettingsPage* settingsPage_ = nullptr;
    std::unique_ptr<class AlignmentValueHandlers> alignmentHandlers_;
    class RestorePage* restorePage_ = nullptr;
    std::unique_ptr<class ConfigFiles> configFiles_;
    std::unique_ptr<class WindowHistory> history_;
    class NoteLine* noteLine_ = nullptr;  // tells what the window did without a dialog
    std::unique_ptr<class SettingsFollower> settingsFollower_;
};

}  // namespace korv
