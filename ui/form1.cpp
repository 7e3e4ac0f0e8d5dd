#include "ui/form1.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <new>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "display/number_tip.hpp"
#include "display/step_copy.hpp"
#include "engine/engine.hpp"
#include "ui/accessibility.hpp"
#include "ui/app_icon.hpp"
#include "ui/base_selector.hpp"
#include "ui/digit_grouping.hpp"
#include "ui/display_line.hpp"
#include "ui/fonts.hpp"
#include "ui/form_about.hpp"
#include "ui/history_window.hpp"
#include "ui/key_layout.hpp"
#include "ui/keyboard_router.hpp"
#include "ui/number_paste.hpp"
#include "ui/number_tip_menu.hpp"
#include "ui/oval_key.hpp"
#include "ui/placement.hpp"
#include "ui/shape_frame.hpp"
#include "ui/step_progress.hpp"
#include "ui/step_runner.hpp"
#include "ui/twips.hpp"
#include "ui/undo_actions.hpp"
#include "ui/window_colours.hpp"

namespace bazolit {
namespace {

const QColor kBell(0xFF, 0x60, 0x30);  // the display line's flash on an alert
constexpr int kBellMs = 150;

// Steps on at least this many characters show the busy cursor (see asStep).
constexpr std::size_t kBusyArithmetic = 3'000'000;
constexpr std::size_t kBusyPasses = 50'000'000;

// After a step on this many characters the freed memory goes back to the system (see asStep).
constexpr std::size_t kReleaseFrom = 1'000'000;

// How long a closed window waits for the worker to leave a cancelled step before the
// program ends without it; the engine looks at the cancel flag far more often than that.
constexpr std::chrono::milliseconds kExitGrace{150};

// Hands the free pages of the C library's heap back to the system. The heap keeps what a
// long step freed (the copies of a ten-million-digit line, the engine's work space) and
// would otherwise stay at its peak size for as long as the window is open.
void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Posted to start the repeat period again once the window is done with what a press or a
// tick queued; hold names the press it belongs to.
struct RestartRepeatPeriod : QEvent {
    explicit RestartRepeatPeriod(unsigned h) : QEvent(type()), hold(h) {}
    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    unsigned hold;
};

}  // namespace

Form1::Form1(QWidget* parent, std::size_t longestLine, StepPolicy policy)
    : QWidget(parent), calculator_(*this, longestLine), policy_(std::move(policy)) {
    installAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Базолит"));
    setWindowIcon(appIcon());
    setFixedSize(twipsRect(0, 0, 5175, 4695).size());
    move(twipsRect(6435, 5670, 0, 0).topLeft());
    keepOnScreen(*this);
    // The captions keep the toolkit's font, at a size at which the widest of them fits the
    // place the layout gives it; most systems' default is wider than the layout's own was.
    setFont(fittedFont(font(), QStringLiteral("Backspace"), twipsRect(0, 0, 855, 0).width()));

    buildDisplayLine();
    buildBaseSelector();
    buildKeypad();
    buildOperators();

    tmr1_ = new QTimer(this);
    tmr1_->setObjectName(QStringLiteral("tmr1"));
    tmr1_->setInterval(500);
    connect(tmr1_, &QTimer::timeout, this, &Form1::repeatTimerTicked);

    bell_ = new QTimer(this);
    bell_->setSingleShot(true);
    bell_->setInterval(kBellMs);
    connect(bell_, &QTimer::timeout, this, [this] { paintDisplayBackground(kPeach); });

    const RunInline runInline = [this](Work work, StepKind kind,
                                       const std::function<void()>& step) {
        asStep(work, kind, step);
    };
    const RunStep runStep = [this](Work work, StepKind kind, CalculatorStep step) {
        this->runStep(work, kind, step);
    };
    const RunJob runJob = [this](std::size_t characters, WorkerJob job) {
        this->runJob(characters, std::move(job));
    };
    numberTipMenu_ = std::make_unique<NumberTipMenu>(calculator_, *text1_, *optPerevod_, runInline,
                                                     runJob, [this] { alert(); });
    numberPaste_ = new NumberPaste(calculator_, *this, *text1_, *this, runInline);
    keyboardRouter_ =
        std::make_unique<KeyboardRouter>(*this, keyboard_, widgets(), runStep, runInline);

    steps_ = new StepRunner(*this);
    stepProgress_ = new StepProgress(*steps_, *text1_);
    connect(steps_, &StepRunner::refused, this, [this] {
        endUndoLater(UndoEnd::Drop);
        alert();
    });
    connect(steps_, &StepRunner::cancelled, this, [this] { endUndoLater(UndoEnd::Drop); });
    connect(steps_, &StepRunner::started, this, [this] {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        emit busyChanged(true);
    });
    const auto stepEnded = [this] {
        QGuiApplication::restoreOverrideCursor();
        emit busyChanged(false);
    };
    connect(steps_, &StepRunner::finished, this, stepEnded);
    connect(steps_, &StepRunner::cancelled, this, stepEnded);
    connect(steps_, &StepRunner::cancelled, this, &Form1::showSelectionOfLastStep);

    text1_->setFocus();
    calculator_.StartUp();
    buildUndoAndHistory();
    rememberSelection();
    // After start-up: the "0" it writes is read with the window, not told on its own.
    announcer_ = new LineAnnouncer(*this, *text1_, calculator_);
    // What an undo or a redo puts back is heard as a step's outcome is.
    connect(undo_.get(), &UndoActions::movedInHistory, announcer_, &LineAnnouncer::lineWritten);
    // Key events go to whichever widget has the focus; the application's filter sees them
    // there first, before the display line takes "+" as text or a radio button takes Enter.
    // The step runner comes last, so that it sees them before the router does.
    qApp->installEventFilter(keyboardRouter_.get());
    qApp->installEventFilter(steps_);
}

Form1::~Form1() {
    // The worker goes first: nothing it could still hand back may find the window half gone.
    delete steps_;
    steps_ = nullptr;
    delete about_;
}

WindowWidgets Form1::widgets() const {
    return {text1_, optPerevod_, systems_, shpNum_, shpOp_};
}

// Undo keeps the moments between steps from here on, the first being start-up's; the history
// of results hears of every evaluation, whether its window is open or not.
void Form1::buildUndoAndHistory() {
    undo_ = std::make_unique<UndoActions>(calculator_, keyboard_, widgets(), *this);
    history_ = std::make_unique<HistoryWindow>(results_, *this);
    calculator_.setEvaluationObserver([this](Evaluation evaluation) {
        history_->entriesAdded(results_.add(std::move(evaluation)));
    });
    connect(history_.get(), &HistoryWindow::reuseRequested, this, &Form1::reuseHistoryEntry);
    connect(history_.get(), &HistoryWindow::clearRequested, this, [this] {
        results_.clear();
        history_->cleared();
    });
    auto* historyKey = new QAction(tr("History"), this);
    historyKey->setObjectName(QStringLiteral("historyAction"));
    historyKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    historyKey->setShortcutContext(Qt::WindowShortcut);
    connect(historyKey, &QAction::triggered, history_.get(), &HistoryWindow::toggle);
    addAction(historyKey);
}

// The entry's result, converted as a base switch converts, goes in as a pasted number goes
// in, over the whole line, so that the filter sees it; then it counts as a new number.
void Form1::reuseHistoryEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= results_.entries().size()) return;
    const HistoryEntry& entry = results_.entries()[static_cast<std::size_t>(index)];
    try {
        asStep(Work::Arithmetic, StepKind::Whole, [&] {
            const std::string text = resultIn(entry, calculator_.state().CurOsn);
            const SharedText before = text1_->shot().text;
            text1_->selectAll();
            text1_->insert(QString::fromStdString(text));
            // The line refused a text too long for it, or the filter could not finish.
            if (text1_->shot().text == before || calculator_.lastStepRefused()) return;
            Calculator::Memento fresh = calculator_.memento();
            fresh.state().NewNum = true;
            calculator_.restore(std::move(fresh));
            keyboard_.numberPutIn();
        });
    } catch (const std::bad_alloc&) {
        alert();
    }
}

void Form1::buildDisplayLine() {
    text1_ = new DisplayLine(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twipsRect(120, 120, 4935, 375));
    text1_->setFont(displayFont());
    paintDisplayBackground(kPeach);
    text1_->setLengthLimit(calculator_.longestLine());
    // The program's writes are silent and raise the filter themselves (setDisplayText); what
    // arrives here are the user's edits: typing, pasting, cutting, deleting. An edit the
    // filter could not carry through (memory ran out) is taken back, so that the line shows
    // what it showed before it.
    connect(text1_, &DisplayLine::edited, this, &Form1::lineEdited);
    // An edit that would pass the longest line is refused by the line itself.
    connect(text1_, &DisplayLine::refused, this, [this] { alert(); });
    connect(text1_, &DisplayLine::clicked, this, [this] { calculator_.CaretToEnd(); });
    // Right after an operator typed on the keyboard, a paste starts the new number.
    connect(text1_, &DisplayLine::aboutToPaste, this, [this] {
        asStep(Work::Pass, StepKind::Prelude, [this] { keyboard_.beforePasting(); });
    });
    QAction* groupDigits =
        addDigitGrouping(*this, *text1_, [this] { return calculator_.state().CurOsn; });
    // The number in the other bases, worked out only when the tooltip or the menu opens.
    // A paste that could not be read says why first; for a few seconds after a cancelled
    // step, the tooltip says that it was cancelled.
    text1_->setToolTipSource([this] {
        if (stepProgress_ != nullptr && stepProgress_->tellsOfCancel()) {
            return StepProgress::cancelledText();
        }
        const QString fault = numberPaste_->faultNote();
        if (tipRunsLong()) {
            // Worked out on the worker; shown when it is ready, if the pointer still rests
            // on the line (the line cannot change in between: its input waits).
            numberTipMenu_->numberTipLater([this, fault](const QString& tip) {
                const QString text = fault.isEmpty() ? tip : fault + QLatin1Char('\n') + tip;
                const QPoint pointer = QCursor::pos();
                if (!text.isEmpty() && text1_->rect().contains(text1_->mapFromGlobal(pointer))) {
                    QToolTip::showText(pointer, text, text1_);
                }
            });
            return fault;
        }
        const QString tip = numberTipMenu_->numberTip();
        return fault.isEmpty() ? tip : fault + QLatin1Char('\n') + tip;
    });
    text1_->setContextMenuExtender([this, groupDigits](QMenu& menu) {
        undo_->addMenuEntries(menu);
        numberPaste_->addMenuEntry(menu);
        numberTipMenu_->addCopyActions(menu);
        menu.addSeparator();
        menu.addAction(groupDigits);
        QAction* history = menu.addAction(tr("History"), history_.get(), &HistoryWindow::toggle);
        history->setObjectName(QStringLiteral("history"));
        history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        history->setCheckable(true);
        history->setChecked(history_->isVisible());
    });
}

void Form1::buildBaseSelector() {
    auto* frmSys = new ShapeFrame(this);
    frmSys->setObjectName(QStringLiteral("frmSys"));
    frmSys->setGeometry(twipsRect(120, 600, 4935, 735));
    frmSys->addOutline(0, 120, 4935, 615);  // shpfrmSys

    optPerevod_ = new QButtonGroup(this);
    for (const BaseOption& option : kBaseOptions) {
        auto* button = new OptionButton(QString::fromLatin1(option.caption), frmSys);
        button->setObjectName(QStringLiteral("OptPerevod"));
        button->setProperty("index", option.index);
        // As the captions: never narrower than the indicator and the text need.
        QRect place = twipsRect(option.left, 240, option.width, 375);
        place.setWidth(std::max(place.width(), button->sizeHint().width()));
        button->setGeometry(place);
        if (option.index != 0) button->setToolTip(QString::number(option.index));
        button->setCursor(Qt::UpArrowCursor);
        optPerevod_->addButton(button, option.index);
    }
    optPerevod_->button(10)->setChecked(true);
    // idClicked comes from the user's clicks (and arrow keys) only, not from the
    // setChecked above.
    connect(optPerevod_, &QButtonGroup::idClicked, this, [this](int index) {
        runStep(Work::Arithmetic, StepKind::Whole,
                [index](Calculator& c, KeyboardEntry&) { c.BaseOptionPick(index); });
    });
    // Assistive technology's toggle action checks a button without a click. Every click
    // toggles between its press and its release and then reports itself, so a toggle outside
    // that span is such an action, and picks the base as the click would have.
    connect(optPerevod_, &QButtonGroup::idPressed, this, [this] { optionClickUnderway_ = true; });
    connect(optPerevod_, &QButtonGroup::idReleased, this, [this] { optionClickUnderway_ = false; });
    connect(optPerevod_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (!checked || optionClickUnderway_) return;
        runStep(Work::Arithmetic, StepKind::Whole,
                [index](Calculator& c, KeyboardEntry&) { c.BaseOptionPick(index); });
    });

    systems_ = new QComboBox(frmSys);
    systems_->setObjectName(QStringLiteral("Systems"));
    systems_->setAccessibleName(tr("Base"));
    systems_->setGeometry(twipsRect(3960, 240, 855, 315));
    styleBaseList(*systems_);
    // "Other" reaches one pixel into the list's place; it lies on top there, so that it
    // takes a click anywhere in its own rectangle.
    optPerevod_->button(0)->raise();
    for (int base = 2; base <= 36; ++base) systems_->addItem(QString::number(base));
    systems_->setEnabled(false);
    // Wired only now that the list is filled, so that the first pick the Calculator hears
    // of is start-up's. activated is the user's pick; the program's picks go through
    // setBaseListIndex.
    connect(systems_, &QComboBox::activated, this, [this] {
        runStep(Work::Arithmetic, StepKind::Whole,
                [](Calculator& c, KeyboardEntry&) { c.BaseListPick(); });
    });
}

void Form1::buildKeypad() {
    frmNum_ = new ShapeFrame(this);
    frmNum_->setObjectName(QStringLiteral("frmNum"));
    frmNum_->setAccessibleName(tr("Keypad"));
    frmNum_->setGeometry(twipsRect(120, 1440, 2415, 3135));
    frmNum_->addOutline(0, 120, 2415, 855);    // shpfrmNum2, around Backspace, CE and C
    frmNum_->addOutline(0, 1080, 2415, 2055);  // shpfrmNum1, around the digit block
    for (const KeyPlace& key : kKeypad) {
        shpNum_[key.index] =
            frmNum_->addOval(QStringLiteral("shpNum"), key.index, key.left, key.top, kKeyWidth,
                             kKeyHeight, keypadRestColour(key.index));
        shpNum_[key.index]->setAccessibleName(keypadKeyName(key.index));
        frmNum_->addCaption(QStringLiteral("lblNum"), key.index, QString::fromLatin1(key.caption),
                            key.captionLeft, key.captionTop, key.captionWidth);
    }
    // Presses and releases that come without an input event (assistive technology's
    // actions) wait behind a step as the events do.
    connect(frmNum_, &ShapeFrame::pressed, this,
            [this](QPointF pos) { steps_->deliver([=, this] { keypadPressed(pos); }); });
    connect(frmNum_, &ShapeFrame::released, this, [this] {
        steps_->deliver([this] { keypadReleased(); }, StepRunner::OnCancel::Deliver);
    });
}

void Form1::buildOperators() {
    frmOp_ = new ShapeFrame(this);
    frmOp_->setObjectName(QStringLiteral("frmOp"));
    frmOp_->setAccessibleName(tr("Operators"));
    frmOp_->setGeometry(twipsRect(2760, 1440, 975, 3135));
    frmOp_->addOutline(0, 120, 975, 3015);  // shpfrmOp
    shpAbout_ = frmOp_->addOval(QStringLiteral("shpAbout"), -1, 240, 240, kKeyWidth, kKeyHeight,
                                aboutKeyRestColour());
    shpAbout_->setAccessibleName(tr("About"));
    frmOp_->addCaption(QStringLiteral("lblAbout"), -1, QStringLiteral("?"), 120, 240, 135);
    for (const KeyPlace& key : kOperators) {
        shpOp_[key.index] = frmOp_->addOval(QStringLiteral("shpOp"), key.index, key.left, key.top,
                                            kKeyWidth, kKeyHeight, operatorRestColour(key.index));
        shpOp_[key.index]->setAccessibleName(operatorKeyName(key.index));
        frmOp_->addCaption(QStringLiteral("lblOp"), key.index, QString::fromLatin1(key.caption),
                           key.captionLeft, key.captionTop, key.captionWidth);
    }
    connect(frmOp_, &ShapeFrame::pressed, this,
            [this](QPointF pos) { steps_->deliver([=, this] { operatorPressed(pos); }); });
    connect(frmOp_, &ShapeFrame::released, this, [this](QPointF pos) {
        steps_->deliver([=, this] { operatorReleased(pos); }, StepRunner::OnCancel::Deliver);
    });
}

void Form1::keypadPressed(QPointF pos) {
    // Every key is tested, without stopping at a hit: the ovals do not overlap, so at most
    // one key is hit, and the order of the calls is that of the indexes.
    for (int i = 0; i < static_cast<int>(shpNum_.size()); ++i) {
        if (HitOval(*shpNum_[i], pos.x(), pos.y())) {
            shpNum_[i]->setFillColor(keypadPressedColour(i));
            runStep(Work::Pass, StepKind::Whole,
                    [i](Calculator& c, KeyboardEntry&) { c.NumKeyPress(static_cast<NumKey>(i)); });
        }
    }
}

void Form1::keypadReleased() {
    calculator_.NumKeyRelease();
    // Whatever the press hit, if anything, every key returns to rest.
    for (int i = 0; i < static_cast<int>(shpNum_.size()); ++i) {
        shpNum_[i]->setFillColor(keypadRestColour(i));
    }
}

void Form1::operatorPressed(QPointF pos) {
    if (HitOval(*shpAbout_, pos.x(), pos.y())) {
        shpAbout_->setFillColor(aboutKeyPressedColour());
        calculator_.AboutKeyDown();
    }
    for (int i = 0; i < static_cast<int>(shpOp_.size()); ++i) {
        if (HitOval(*shpOp_[i], pos.x(), pos.y())) {
            shpOp_[i]->setFillColor(operatorPressedColour(i));
            runStep(Work::Arithmetic, StepKind::Whole, [i](Calculator& c, KeyboardEntry& entry) {
                entry.operatorClicked();
                c.OpKeyPress(static_cast<OperKey>(i));
            });
        }
    }
}

void Form1::operatorReleased(QPointF pos) {
    shpAbout_->setFillColor(aboutKeyRestColour());
    for (int i = 0; i < static_cast<int>(shpOp_.size()); ++i) {
        shpOp_[i]->setFillColor(operatorRestColour(i));
    }
    const Release release =
        HitOval(*shpAbout_, pos.x(), pos.y()) ? Release::InsideAboutKey : Release::Elsewhere;
    if (calculator_.AboutKeyUp(release)) openAbout();
}

void Form1::openAbout() {
    if (about_) return;  // cannot happen: this window takes no input while it is open
    about_ = new FormAbout;
    connect(about_, &FormAbout::closed, this, [this] {
        // The closed window deletes itself later; the next click must already find none.
        about_.clear();
        setEnabled(true);
    });
    setEnabled(false);
    about_->showCentredOn(*this);
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The router comes last in the constructor; a change before it finds no key held.
    if (keyboardRouter_ == nullptr) return;
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange) {
        if (!isActiveWindow() || !isEnabled()) keyboardRouter_->restHeldKeys();
    }
}

void Form1::paintDisplayBackground(QColor color) {
    QPalette palette = text1_->palette();
    palette.setColor(QPalette::Base, color);
    text1_->setPalette(palette);
}

void Form1::closeEvent(QCloseEvent* event) {
    // While the about window is open this window takes no input, its close box and the
    // window system's close key included: such a close closes the about window.
    if (about_ && event->spontaneous()) {
        event->ignore();
        about_->close();
        return;
    }
    calculator_.ShutDown();
    event->accept();
}

bool Form1::stepUnderway() const {
    return steps_ != nullptr && steps_->holding();
}

std::string Form1::displayText() const {
    return text1_->utf8Text();
}

void Form1::setDisplayText(const std::string& text) {
    // The line's own writes are silent; the filter runs once for every write, also when the
    // text does not change, so it is raised here.
    text1_->setUtf8Text(text);
    calculator_.FilterDisplay();
    if (announcer_) announcer_->lineWritten();
}

void Form1::moveCaretToEnd() {
    text1_->end(false);
}

int Form1::baseListIndex() const {
    return systems_->currentIndex();
}

void Form1::setBaseListIndex(int index) {
    // The list's own signal for this is not wired (see buildBaseSelector); the pick is
    // raised here, also when the index does not change.
    systems_->setCurrentIndex(index);
    calculator_.BaseListPick();
}

void Form1::setBaseListAvailability(Availability availability) {
    systems_->setEnabled(availability == Availability::Enabled);
}

void Form1::setDigitKeyFill(int digit, Fill fill) {
    assert(digit >= 0 && digit <= 9);
    shpNum_[digit]->setFillStyle(fill);
}

// A key counts as held only for the time the window could have heard its release. When a
// step, or the painting after it, keeps the window busy for longer than the repeat period,
// the release of a click waits in the queue while the timer comes due; a tick then would
// count a click as a held key. So the period starts again once the window has done the work
// that the press (or the tick) queued, and a tick that comes due takes its place behind what
// is queued before it counts, and counts only if the same hold is still on.
void Form1::setRepeatTimer(Timer state) {
    if (state == Timer::Disabled) {
        tmr1_->stop();
        ++repeatHold_;
    } else if (!tmr1_->isActive()) {
        // Enabling a running timer does not restart its period.
        tmr1_->start();
        ++repeatHold_;
        restartRepeatPeriodLater();
    }
}

void Form1::restartRepeatPeriodLater() {
    // Low priority: behind the paint requests the step has queued.
    QCoreApplication::postEvent(this, new RestartRepeatPeriod(repeatHold_), Qt::LowEventPriority);
}

void Form1::customEvent(QEvent* event) {
    if (event->type() == RestartRepeatPeriod::type()) {
        const unsigned hold = static_cast<RestartRepeatPeriod*>(event)->hold;
        if (hold == repeatHold_ && tmr1_->isActive()) tmr1_->start();
        return;
    }
    QWidget::customEvent(event);
}

void Form1::repeatTimerTicked() {
    const unsigned hold = repeatHold_;
    QMetaObject::invokeMethod(
        this,
        [this, hold] {
            if (hold != repeatHold_ || !tmr1_->isActive()) return;
            runStep(Work::Pass, StepKind::Repeat,
                    [](Calculator& c, KeyboardEntry&) { c.RepeatTick(); });
            restartRepeatPeriodLater();
        },
        Qt::QueuedConnection);
}

void Form1::runStep(Work work, StepKind kind, const CalculatorStep& step,
                    std::optional<std::string> editedLine) {
    if (steps_->holding()) {
        // A road that sends no input event (an assistive technology's action) waits behind
        // the step as the events do.
        steps_->deliver([=, this] { runStep(work, kind, step, editedLine); });
        return;
    }
    const std::size_t length = editedLine ? editedLine->size() : text1_->utf8Text().size();
    if (runsLong(work, length)) {
        runOnWorker(kind, step, std::move(editedLine));
        return;
    }
    assert(!editedLine);  // a short edit is filtered at once (lineEdited)
    asStep(work, kind, [&] { step(calculator_, keyboard_); });
    rememberSelection();
}

void Form1::runJob(std::size_t characters, WorkerJob job) {
    if (steps_->holding()) {
        steps_->deliver([=, this] { runJob(characters, job); });
        return;
    }
    if (characters >= policy_.workerArithmeticFrom) {
        steps_->start([job = std::move(job), prelude = policy_.prelude](
                          const std::function<void()>& releaseWindow) -> StepRunner::Outcome {
            releaseWindow();  // the job has its own copies
            if (prelude) prelude();
            return job();
        });
        return;
    }
    asStep(Work::Arithmetic, StepKind::Reading, [&] {
        try {
            job()();
        } catch (const std::bad_alloc&) {
            alert();
        } catch (const WorkRefused&) {
            alert();  // refused as on the worker
        }
    });
}

void Form1::rememberSelection() {
    selectionOfLastStep_ = {optPerevod_->checkedId(), systems_->currentIndex()};
}

void Form1::showSelectionOfLastStep() {
    // The click that started a cancelled step checked its option (or picked its entry)
    // before the step began; it goes back without a signal, as no step ran.
    const QSignalBlocker options(optPerevod_);
    const QSignalBlocker list(systems_);
    if (QAbstractButton* button = optPerevod_->button(selectionOfLastStep_.option)) {
        button->setChecked(true);
    }
    systems_->setCurrentIndex(selectionOfLastStep_.listIndex);
}

bool Form1::tipRunsLong() const {
    // The tooltip converts the line four or five times, and not at all beyond its limit.
    const std::size_t length = text1_->utf8Text().size();
    return length <= kLongestLineForTip && 4 * length >= policy_.workerArithmeticFrom;
}

bool Form1::runsLong(Work work, std::size_t lineLength) const {
    if (work == Work::Pass) return lineLength >= policy_.workerPassesFrom;
    const DisplayState& state = calculator_.state();
    return lineLength + state.Chislo1.size() + state.Chislo2.size() >= policy_.workerArithmeticFrom;
}

namespace {

// The Calculator and the keyboard entry a step works on when it runs on the worker.
struct WorkerCopy {
    WorkerCopy(Calculator::Memento memento, ShownWindow shown, std::size_t longestLine)
        : window(std::move(memento), std::move(shown), longestLine),
          keyboard(window.calculator()) {}
    StepCopy window;
    KeyboardEntry keyboard;
};

}  // namespace

void Form1::runOnWorker(StepKind kind, const CalculatorStep& step,
                        std::optional<std::string> editedLine) {
    const int listIndex = systems_->currentIndex();
    const KeyboardEntry::Memento road = keyboard_.memento();
    const std::size_t longestLine = calculator_.longestLine();
    const std::function<void()> prelude = policy_.prelude;
    auto edited = std::make_shared<std::optional<std::string>>(std::move(editedLine));
    // Undo keeps the moment the step leaves once its outcome is on the window; input waits
    // behind the step, undo and redo too, so nothing else begins or ends in between.
    if (undo_) {
        undo_->beginStep(kind);
        undoLater_ = true;
    }
    steps_->start([this, step, prelude, edited, listIndex, road,
                   longestLine](const std::function<void()>& releaseWindow) -> StepRunner::Outcome {
        // The copies are made here, off the user-interface thread, which holds all input and
        // so changes neither the line nor the Calculator until releaseWindow. A copy that
        // does not fit is refused with the alert.
        const bool edit = edited->has_value();
        ShownWindow shown{edit ? std::move(**edited) : text1_->utf8Text(), listIndex};
        auto copy =
            std::make_unique<WorkerCopy>(calculator_.memento(), std::move(shown), longestLine);
        releaseWindow();
        copy->keyboard.restore(road);
        if (prelude) prelude();
        if (edit) copy->window.markLineChanged();
        step(copy->window.calculator(), copy->keyboard);
        const bool refused = copy->window.calculator().lastStepRefused();
        auto changes = std::make_shared<WindowChanges>(copy->window.takeChanges());
        auto state = std::make_shared<Calculator::Memento>(copy->window.calculator().memento());
        const KeyboardEntry::Memento road = copy->keyboard.memento();
        return [this, changes, state, road, refused] {
            calculator_.restore(std::move(*state));
            keyboard_.restore(road);
            applyStep(std::move(*changes), refused);
            endUndoLater(UndoEnd::Keep);
        };
    });
}

void Form1::applyStep(WindowChanges changes, bool refused) {
    // A refused step wrote back the line it started from; the window still shows it.
    const std::size_t before = text1_->utf8Text().size();
    if (changes.line && !refused) {
        text1_->setUtf8Text(std::move(*changes.line));
        announcer_->lineWritten();
    } else if (changes.caretToEnd) {
        moveCaretToEnd();
    }
    if (changes.listIndex) systems_->setCurrentIndex(*changes.listIndex);
    if (changes.listAvailability) setBaseListAvailability(*changes.listAvailability);
    for (int digit = 0; digit < static_cast<int>(changes.digitFills.size()); ++digit) {
        if (const auto fill = changes.digitFills[static_cast<std::size_t>(digit)]) {
            setDigitKeyFill(digit, *fill);
        }
    }
    if (changes.repeatTimer) setRepeatTimer(*changes.repeatTimer);
    for (int i = 0; i < changes.alerts; ++i) alert();
    rememberSelection();
    changes = {};
    // The heap goes back to the system in a turn of the event loop of its own, after undo has
    // kept the step and the window has painted it: after a step of tens of millions of
    // digits each takes tens of milliseconds, and together they would hold the window.
    if (std::max(before, text1_->utf8Text().size()) >= kReleaseFrom) {
        QTimer::singleShot(0, this, [] { releaseFreedMemory(); });
    }
}

void Form1::endUndoLater(UndoEnd end) {
    if (!undoLater_) return;
    undoLater_ = false;
    if (end == UndoEnd::Keep) {
        undo_->endStep();
    } else {
        undo_->abandonStep();
    }
}

void Form1::lineEdited() {
    if (steps_->holding()) {
        // An edit that came without an input event (an assistive technology's) while a step
        // runs: the step's outcome replaces the line, so the edit cannot stand.
        text1_->revertEdit();
        alert();
        return;
    }
    const DisplayLine::EditKind edit = text1_->editKind();
    // A character typed or erased is said by the screen reader itself.
    announcer_->lineEdited(edit == DisplayLine::EditKind::Other ? LineEdit::Other
                                                                : LineEdit::Keystroke);
    const StepKind kind = edit == DisplayLine::EditKind::Typing    ? StepKind::Typing
                          : edit == DisplayLine::EditKind::Erasing ? StepKind::Erasing
                                                                   : StepKind::Whole;
    if (runsLong(Work::Pass, text1_->utf8Text().size())) {
        // The edit is taken back at once, and the filtered text written when the filter is
        // done: a cancelled pass leaves the line as it was before the edit.
        std::optional<std::string> edited;
        try {
            edited = text1_->utf8Text();
        } catch (const std::bad_alloc&) {
            text1_->revertEdit();
            alert();
            return;
        }
        text1_->revertEdit();
        runStep(
            Work::Pass, kind, [](Calculator& c, KeyboardEntry&) { c.FilterDisplay(); },
            std::move(edited));
        return;
    }
    // An edit the filter could not carry through (memory ran out) is taken back, so that the
    // line shows what it showed before it; inside the step, so that undo keeps the line as
    // it stands after it.
    asStep(Work::Pass, kind, [this] {
        calculator_.FilterDisplay();
        if (calculator_.lastStepRefused()) text1_->revertEdit();
    });
}

template <typename Step>
void Form1::asStep(Work work, StepKind kind, Step step) {
    // Undo keeps the moment each step leaves; a step inside another belongs to it.
    std::optional<UndoActions::Scope> undoable;
    if (undo_) undoable.emplace(*undo_, kind);
    // The busy cursor goes up before a step that may take longer than about 150 ms, judged
    // by the characters it works on: an operation or conversion costs about that at some
    // three million digits on the machine this was measured on (bench/window_bench); the
    // copies and the filter's pass of a keypad key or an edit at some fifty million.
    std::size_t characters = text1_->utf8Text().size();
    if (work == Work::Arithmetic) {
        characters += calculator_.state().Chislo1.size() + calculator_.state().Chislo2.size();
    }
    const std::size_t busyFrom = work == Work::Arithmetic ? kBusyArithmetic : kBusyPasses;
    const bool busy = characters >= busyFrom;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        emit busyChanged(true);
    }
    step();
    if (std::max(characters, text1_->utf8Text().size()) >= kReleaseFrom) releaseFreedMemory();
    if (busy) {
        QGuiApplication::restoreOverrideCursor();
        emit busyChanged(false);
    }
}

void Form1::alert() {
    QApplication::beep();
    // A visual bell as well, for machines without sound: a short flash of the display line.
    paintDisplayBackground(kBell);
    bell_->start();
    emit alerted();
}

void Form1::quit() {
    if (about_) about_->close();
    // A step under way is cancelled. There is nothing to save, so a worker that does not
    // leave its step at once is not waited for: the program ends without it.
    if (steps_ != nullptr && steps_->holding() && !steps_->stopWorker(kExitGrace)) {
        std::_Exit(0);
    }
    QCoreApplication::exit(0);
}

}  // namespace bazolit
