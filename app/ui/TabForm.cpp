#include "TabForm.h"

#include "AlignmentPage.h"
#include "AlignmentValueHandlers.h"
#include "AlignmentWorkbench.h"
#include "ButtonRowKeys.h"
#include "CommErrors.h"
#include "ConfigFiles.h"
#include "FocusChain.h"
#include "FrequencyPage.h"
#include "NormExit.h"
#include "NoteLine.h"
#include "PageViews.h"
#include "QtPrompts.h"
#include "ReportPrinter.h"
#include "RestorePage.h"
#include "SettingsFollower.h"
#include "SettingsPage.h"
#include "SummaryPage.h"
#include "Twips.h"
#include "WelcomeForm.h"
#include "WheelGuard.h"
#include "WindowHistory.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace korv {

namespace {

// The texts are translated in the "app" context where they reach the tab
// strip and the page frames.
struct PageSpec {
    const char* tab;
    const char* toolTip;  // empty: none
    const char* caption;  // the page's own caption, not shown but read out
};

constexpr std::array<PageSpec, TabForm::kPageCount> kPages{{
    {QT_TRANSLATE_NOOP("app", "Frequency"), "", QT_TRANSLATE_NOOP("app", "Frequency")},
    {QT_TRANSLATE_NOOP("app", "Settings"), "", QT_TRANSLATE_NOOP("app", "Settings")},
    {QT_TRANSLATE_NOOP("app", "Alignment"), "", QT_TRANSLATE_NOOP("app", "Alignment")},
    {QT_TRANSLATE_NOOP("app", "Summary"), "", QT_TRANSLATE_NOOP("app", "Quick Look")},
    {QT_TRANSLATE_NOOP("app", "Restore EE"),
     QT_TRANSLATE_NOOP("app", "loads eeprom config file into radio"),
     QT_TRANSLATE_NOOP("app", "Restore EEPROM")},
}};

// A text of the window in the user's language; an empty one stays empty.
QString shown(const char* text) {
    return *text ? QCoreApplication::translate("app", text) : QString();
}

// A small printer drawn in code, for the print button.
QIcon printerIcon() {
    QPixmap pixmap(24, 23);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(6, 1, 11, 7);  // paper in
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRoundedRect(1, 8, 21, 9, 2, 2);  // body
    painter.setBrush(Qt::white);
    painter.drawRect(6, 14, 11, 7);  // paper out
    painter.setPen(QPen(QColor(0x30, 0xA0, 0x30), 2));
    painter.drawPoint(18, 11);
    return QIcon(pixmap);
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

QString TabForm::recordedPage(Tab tab) {
    return QLatin1String(kPages[static_cast<std::size_t>(tab)].tab);
}

TabForm::TabForm(AppContext& context, WelcomeForm& welcome, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context),
      welcome_(welcome) {
    setObjectName(QStringLiteral("TabForm"));
    buildTopRow();
    buildPages();
    fitToContents();
    // The exit dialog is a window of its own: it must stay usable while the
    // busy lock disables this window (and would disable its children).
    exitDialog_ = std::make_unique<NormExit>(context, nullptr);
    wireParts();
    wireHistory();
    wireWindowLife();
}

NormExit* TabForm::exitDialog() const {
    return exitDialog_.get();
}

void TabForm::buildTopRow() {
    modelLabel_ = new QLabel(this);
    modelLabel_->setObjectName(QStringLiteral("Label10"));
    QFont bold = modelLabel_->font();
    bold.setBold(true);
    modelLabel_->setFont(bold);
    serialCaptionLabel_ = new QLabel(QCoreApplication::translate("app", "SN:"), this);
    serialCaptionLabel_->setObjectName(QStringLiteral("Label11"));
    serialNumberLabel_ = new QLabel(this);
    serialNumberLabel_->setObjectName(QStringLiteral("Label12"));
    serialNumberLabel_->setFont(bold);
    printButton_ = makeButton(QStringLiteral("Command5"), QString(), this);
    printButton_->setIcon(printerIcon());
    printButton_->setIconSize(QSize(24, 23));
    // The button shows only a printer: its tip is also what a screen reader calls it.
    const QString printSummary = QCoreApplication::translate("app", "Print the summary");
    printButton_->setToolTip(printSummary);
    printButton_->setAccessibleName(printSummary);
    transmitButton_ =
        makeButton(QStringLiteral("Command1"), shown(AlignmentWorkbench::kReceiving), this);
    monitorButton_ =
        makeButton(QStringLiteral("Command2"), shown(AlignmentWorkbench::kMonitor), this);
    readRadioButton_ = makeButton(QStringLiteral("Command3"),
                                  QCoreApplication::translate("app", "Read Radio"), this);
    exitButton_ =
        makeButton(QStringLiteral("Command4"), QCoreApplication::translate("app", "Exit"), this);

    connect(printButton_, &QPushButton::clicked, this, [this] {
        PrintSummary(*summaryPage_, frequencyPage_->channels3To8Enabled(), context_.prompts, this);
    });
    connect(readRadioButton_, &QPushButton::clicked, this, &TabForm::readRadio);
    connect(exitButton_, &QPushButton::clicked, this, &TabForm::exitRequested);
    new ButtonRowKeys(
        {printButton_, transmitButton_, monitorButton_, readRadioButton_, exitButton_}, this);
}

void TabForm::buildPages() {
    coveredTabStrip_ = new QTabBar(this);  // lies behind the first strip; no handler
    coveredTabStrip_->setObjectName(QStringLiteral("TabStrip2"));
    coveredTabStrip_->addTab(shown(kPages[1].tab));
    coveredTabStrip_->hide();
    coveredTabStrip_->setFocusPolicy(Qt::NoFocus);

    tabStrip_ = new QTabBar(this);
    tabStrip_->setObjectName(QStringLiteral("TabStrip1"));
    tabStrip_->setExpanding(false);
    WheelGuard::protect(tabStrip_);  // leaving the Alignment page writes to the radio
    for (const PageSpec& spec : kPages) {
        const int tab = tabStrip_->addTab(shown(spec.tab));
        tabStrip_->setTabToolTip(tab, shown(spec.toolTip));
    }

    auto* pageArea = new QFrame(this);
    pageArea_ = pageArea;
    // The pages themselves, one in each page frame.
    summaryPage_ = new SummaryPage;
    alignmentPage_ = new AlignmentPage(context_.components);
    frequencyPage_ = new FrequencyPage;
    settingsPage_ = new SettingsPage;
    restorePage_ = new RestorePage;
    const std::array<QWidget*, kPageCount> contents{frequencyPage_, settingsPage_, alignmentPage_,
                                                    summaryPage_, restorePage_};
    pageArea->setObjectName(QStringLiteral("PageArea"));
    pageArea->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < kPageCount; ++i) {
        auto* frame = new QFrame(pageArea);
        frame->setObjectName(QStringLiteral("Frame40(%1)").arg(i));
        frame->setAccessibleName(shown(kPages[static_cast<std::size_t>(i)].caption));
        frame->setFrameShape(QFrame::NoFrame);
        frame->setAutoFillBackground(true);
        auto* fill = new QVBoxLayout(frame);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(contents[static_cast<std::size_t>(i)]);
        pages_[static_cast<std::size_t>(i)] = frame;
    }

    auto* top = new QHBoxLayout;
    top->addWidget(modelLabel_);
    top->addSpacing(12);
    top->addWidget(serialCaptionLabel_);
    top->addSpacing(serialCaptionLabel_->fontMetrics().averageCharWidth());
    top->addWidget(serialNumberLabel_);
    top->addStretch();
    top->addWidget(printButton_);
    top->addWidget(transmitButton_);
    top->addWidget(monitorButton_);
    top->addWidget(readRadioButton_);
    top->addWidget(exitButton_);
    noteLine_ = new NoteLine(this);
    noteLine_->setObjectName(QStringLiteral("NoteLine"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabStrip_);
    layout->addWidget(pageArea, 1);
    // Under every page, shown only when there is something to tell: the
    // radio restarted during a live test.
    restartNote_ = new QLabel(this);
    restartNote_->setObjectName(QStringLiteral("RestartNote"));
    restartNote_->setWordWrap(true);
    QPalette warning = restartNote_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    restartNote_->setPalette(warning);
    layout->addWidget(restartNote_);
    layout->addWidget(noteLine_);
    layout->setSpacing(2);
    layout->setContentsMargins(6, 4, 6, 6);

    // Every page fills the page area; the one in front is the one shown.
    auto* stack = new QGridLayout(pageArea);
    stack->setContentsMargins(1, 1, 1, 1);
    for (QFrame* frame : pages_) stack->addWidget(frame, 0, 0);
    bringPageToFront(0);

    connect(tabStrip_, &QTabBar::currentChanged, this, &TabForm::onTabChanged);
    connect(tabStrip_, &QTabBar::tabBarClicked, this, [this](int tab) {
        pageRequest_ = {tab, false};
    });
    addPageKeys();
}

// Ctrl+Tab and Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and
// Ctrl+PageUp to the previous one, round the end, from anywhere in this
// window: straight to the page wanted, without passing (and leaving) the
// pages between as the strip's arrow keys do one by one. The change goes
// through the strip itself, so it runs the same steps as a click on a tab.
void TabForm::addPageKeys() {
    const auto step = [this](int by) {
        if (!tabStrip_->isEnabled()) return;
        const int count = tabStrip_->count();
        const int from = tabStrip_->currentIndex();
        int to = from;
        do {
            to = (to + by + count) % count;
        } while (to != from && !tabStrip_->isTabEnabled(to));
        pageRequest_ = {to, true};
        tabStrip_->setCurrentIndex(to);
    };
    const struct {
        QKeyCombination keys;
        int by;
    } kPageKeys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& pageKey : kPageKeys) {
        auto* shortcut = new QShortcut(QKeySequence(pageKey.keys), this);
        const int by = pageKey.by;
        connect(shortcut, &QShortcut::activated, this, [step, by] { step(by); });
    }
}

// The window has its designed size, fixed; larger when its texts need more
// room (a longer language, a long model name), so that nothing is cut. Every
// page counts, the covered ones too: the window keeps one size from page to
// page.
void TabForm::fitToContents() {
    QSize pages;
    for (const QFrame* frame : pages_) pages = pages.expandedTo(frame->minimumSizeHint());
    const QMargins around = pageArea_->contentsMargins() + pageArea_->layout()->contentsMargins();
    pageArea_->setMinimumSize(pages.grownBy(around));
    setFixedSize(QSize(twips(9465), twips(6930)).expandedTo(minimumSizeHint()));
}

bool TabForm::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) fitToContents();
    return QWidget::event(event);
}

// The per-channel power rows are titled by what they hold.
void TabForm::renamePowerRows() {
    summaryPage_->renamePowerRows();
    alignmentPage_->renamePowerRows();
}

void TabForm::InterpChnlValues(ChannelQuantity quantity) {
    korv::InterpChnlValues(quantity, context_.memory, context_.session, *channelView_);
}

// A page asked for by a click on its tab or by a page key takes the focus;
// the strip's own arrow keys leave it on the strip, to go on from tab to tab.
void TabForm::onTabChanged(int tab) {
    const PageRequest request = std::exchange(pageRequest_, PageRequest{});
    changePage(tab);
    if (request.tab == tab) focusPageInFront(request.byKey);
}

void TabForm::changePage(int tab) {
    history_->settle();  // a value moved on the page left is settled
    if (tab == kAlignment) {
        if (warningFlag_ &&
            !context_.prompts.okCancel(
                QCoreApplication::translate(
                    "app",
                    "Warning! Changing the radio parameters from the factory preset\n"
                    "defaults may reduce the radio's performance or render it inoperative."),
                QCoreApplication::translate("app", "Warning!"))) {
            return;  // the page in front stays; the question comes again next time
        }
        warningFlag_ = false;
        workbench_->selectEntry(AlignmentWorkbench::kHardwareEntry);
        showPageOfTab(kAlignment);
        return;
    }
    if (tab == kRestore) {
        bringPageToFront(kRestore);
        return;
    }
    workbench_->leaveAlignmentPage();
    showPageOfTab(tab);
}

// The exchanges above let events run, so the user may have chosen another
// tab meanwhile; that choice has brought its own page to the front already.
void TabForm::showPageOfTab(int tab) {
    if (tabStrip_->currentIndex() == tab) bringPageToFront(tab);
}

// The focus goes to the first control of the page in front, never left on a
// top-row button where Space would key the radio while the user looks at the
// page. A change refused at the alignment warning leaves the page in front,
// and a focus on it where it was. A box keeps its text unselected: a stray
// key there adds to the frequency shown instead of replacing it, and Enter
// then writes back what the radio holds.
void TabForm::focusPageInFront(bool byKey) {
    QFrame* front = page(pageInFront_);
    if (focusWidget() && front->isAncestorOf(focusWidget())) return;
    if (byKey) setAttribute(Qt::WA_KeyboardFocusChange);  // the keyboard user sees where it went
    QWidget* first = firstControl(front);
    (first ? first : static_cast<QWidget*>(tabStrip_))->setFocus(Qt::OtherFocusReason);
}

// Only the page in front is shown: the covered pages stay out of the
// keyboard's way, so no key reaches a control the user cannot see.
void TabForm::bringPageToFront(int page) {
    pageInFront_ = page;
    QFrame* front = pages_.at(static_cast<std::size_t>(page));
    front->show();
    front->raise();
    const bool focusOnCoveredPage = focusWidget() && !front->isAncestorOf(focusWidget()) &&
                                    std::any_of(pages_.begin(), pages_.end(), [this](QFrame* f) {
                                        return f->isAncestorOf(focusWidget());
                                    });
    for (QFrame* frame : pages_) {
        if (frame != front) frame->hide();
    }
    setTabRing(QList<QWidget*>{printButton_, transmitButton_, monitorButton_, readRadioButton_,
                               exitButton_, tabStrip_} +
               controlsInReadingOrder(front));
    if (focusOnCoveredPage) tabStrip_->setFocus(Qt::OtherFocusReason);
}

bool TabForm::Load() {
    context_.session.CommFailed = false;
    setWindowTitle(context_.caption());
    renamePowerRows();
    welcome_.showProgress(true);
    restorePage_->progressBar()->hide();
    welcome_.setProgress(15);
    const int error = context_.port.open();
    if (error != NoCommError) {
        // The start-up test passed, yet the port is gone or taken now: never
        // go on with a closed port.
        welcome_.showProgress(false);
        context_.prompts.message(shown(kPortLostMessage)
                                     .arg(context_.port.portNumber())
                                     .arg(context_.port.lastErrorText()),
                                 context_.caption());
        return false;
    }
    welcome_.setProgress(20);
    context_.link.RestartComm();
    welcome_.setProgress(25);
    bringPageToFront(0);
    InitChnlInfo();
    welcome_.showProgress(false);
    return true;
}

void TabForm::readRadio() {
    // The window is hidden during the read: the focus comes back afterwards.
    const QPointer<QWidget> used = focusWidget();
    const bool keyboardInUse = testAttribute(Qt::WA_KeyboardFocusChange);
    history_->settle();  // before the read, which may find another unit
    context_.session.CommFailed = false;
    hide();
    bringPageToFront(0);
    context_.link.wakeByTimer();
    tabStrip_->setCurrentIndex(0);
    welcome_.Load_Data();
    show();
    activateWindow();  // the keyboard goes on where it was, without a click first
    if (used && used->isVisible() && used->isEnabled()) used->setFocus(Qt::OtherFocusReason);
    // Hiding the window forgot that the keyboard is in use, and with it the
    // focus frame; a keyboard user sees where the focus went back to.
    setAttribute(Qt::WA_KeyboardFocusChange, keyboardInUse);
}

// Leaving the alignment work hands the radio back to its own channel
// selection before the exit dialog asks what to do.
void TabForm::exitRequested() {
    history_->settle();
    context_.session.BeginBusy();
    handBackRadio();
    exitDialog_->move(geometry().center() - exitDialog_->rect().center());
    exitDialog_->show();
}

void TabForm::handBackRadio() {
    workbench_->endAlignmentWork();
    radioHandedBack_ = true;
}

void TabForm::onBusyChanged(bool busy) {
    // Locking the window takes the focus away; the control the user worked
    // with (the channel list, a top button, the tab strip) gets it back.
    if (busy && focusWidget()) focusBeforeLock_ = focusWidget();
    setEnabled(!busy);
    tabStrip_->setEnabled(!busy);
    coveredTabStrip_->setEnabled(!busy);
    if (busy) {
        setCursor(Qt::WaitCursor);
        return;
    }
    unsetCursor();
    frequencyPage_->resumeFocus();
    settingsPage_->resumeFocus();
    alignmentHandlers_->resumeFocus();
    if (focusBeforeLock_ && !focusWidget() && focusBeforeLock_->isVisible() &&
        focusBeforeLock_->isEnabled()) {
        focusBeforeLock_->setFocus(Qt::OtherFocusReason);
    }
    focusBeforeLock_ = nullptr;
}

// Closing the window by the window manager ends the program as "Exit" does,
// and never leaves the radio keyed or on an alignment channel; in the middle
// of a change it never cuts the change silently.
void TabForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    stopRequested(CutCause::WindowClosed, QtProgramEnd::kExitChangeCut);
}

void TabForm::stopRequested(CutCause cause, int status) {
    if (ending_) return;
    // The close arrives from the events an exchange lets run: the change
    // goes on to its next exchange, which ends the program instead.
    if (history_->changing()) {
        if (!pendingStop_) pendingStop_ = PendingStop{cause, status};
        return;
    }
    endNow(cause == CutCause::WindowClosed ? 0 : status);
}

void TabForm::endNow(int status) {
    ending_ = true;
    history_->settle();
    if (context_.port.isOpen() && !radioHandedBack_) {
        context_.session.BeginBusy();
        handBackRadio();
    }
    if (status == 0) {
        context_.programEnd.endProgram();
    } else {
        context_.programEnd.endProgramStopped(status);
    }
}

void TabForm::stopBeforeExchange() {
    if (!pendingStop_ || ending_) return;
    ending_ = true;
    // Unkeyed and back on its own channel before the note is made: what
    // that writes into the radio's RAM is named in it too.
    if (context_.port.isOpen() && !radioHandedBack_) handBackRadio();
    const QString note = history_->cutOff(pendingStop_->cause);
    context_.prompts.message(note, context_.caption());
    context_.programEnd.endProgramStopped(pendingStop_->status);
}

}  // namespace korv
