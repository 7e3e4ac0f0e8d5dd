#include "ui/form1.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cassert>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ui/accessibility.hpp"
#include "ui/app_icon.hpp"
#include "ui/base_selector.hpp"
#include "ui/display_line.hpp"
#include "ui/fonts.hpp"
#include "ui/form_about.hpp"
#include "ui/key_layout.hpp"
#include "ui/keyboard_router.hpp"
#include "ui/number_tip_menu.hpp"
#include "ui/oval_key.hpp"
#include "ui/placement.hpp"
#include "ui/shape_frame.hpp"
#include "ui/twips.hpp"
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

Form1::Form1(QWidget* parent, std::size_t longestLine)
    : QWidget(parent), calculator_(*this, longestLine) {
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

    const RunStep runStep = [this](Work work, const std::function<void()>& step) {
        asStep(work, step);
    };
    numberTipMenu_ = std::make_unique<NumberTipMenu>(calculator_, *text1_, *optPerevod_, runStep,
                                                     [this] { alert(); });
    keyboardRouter_ = std::make_unique<KeyboardRouter>(
        *this, keyboard_, KeyboardRouter::Widgets{text1_, optPerevod_, systems_, shpNum_, shpOp_},
        runStep);

    text1_->setFocus();
    calculator_.StartUp();
    // After start-up: the "0" it writes is read with the window, not told on its own.
    announcer_ = new LineAnnouncer(*this, *text1_, calculator_);
    // Key events go to whichever widget has the focus; the application's filter sees them
    // there first, before the display line takes "+" as text or a radio button takes Enter.
    qApp->installEventFilter(keyboardRouter_.get());
}

Form1::~Form1() {
    delete about_;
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
    connect(text1_, &DisplayLine::edited, this, [this] {
        asStep(Work::Pass, [this] { calculator_.FilterDisplay(); });
        if (calculator_.lastStepRefused()) text1_->revertEdit();
        announcer_->lineEdited();
    });
    // An edit that would pass the longest line is refused by the line itself.
    connect(text1_, &DisplayLine::refused, this, [this] { alert(); });
    connect(text1_, &DisplayLine::clicked, this, [this] { calculator_.CaretToEnd(); });
    // The number in the other bases, worked out only when the tooltip or the menu opens.
    text1_->setToolTipSource([this] { return numberTipMenu_->numberTip(); });
    text1_->setContextMenuExtender([this](QMenu& menu) { numberTipMenu_->addCopyActions(menu); });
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
        asStep(Work::Arithmetic, [=, this] { calculator_.BaseOptionPick(index); });
    });
    // Assistive technology's toggle action checks a button without a click. Every click
    // toggles between its press and its release and then reports itself, so a toggle outside
    // that span is such an action, and picks the base as the click would have.
    connect(optPerevod_, &QButtonGroup::idPressed, this, [this] { optionClickUnderway_ = true; });
    connect(optPerevod_, &QButtonGroup::idReleased, this, [this] { optionClickUnderway_ = false; });
    connect(optPerevod_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (!checked || optionClickUnderway_) return;
        asStep(Work::Arithmetic, [=, this] { calculator_.BaseOptionPick(index); });
    });

    systems_ = new QComboBox(frmSys);
    systems_->setObjectName(QStringLiteral("Systems"));
    systems_->setAccessibleName(QStringLiteral("Base"));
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
    connect(systems_, &QComboBox::activated, this,
            [this] { asStep(Work::Arithmetic, [this] { calculator_.BaseListPick(); }); });
}

void Form1::buildKeypad() {
    frmNum_ = new ShapeFrame(this);
    frmNum_->setObjectName(QStringLiteral("frmNum"));
    frmNum_->setAccessibleName(QStringLiteral("Keypad"));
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
    connect(frmNum_, &ShapeFrame::pressed, this, &Form1::keypadPressed);
    connect(frmNum_, &ShapeFrame::released, this, [this] { keypadReleased(); });
}

void Form1::buildOperators() {
    frmOp_ = new ShapeFrame(this);
    frmOp_->setObjectName(QStringLiteral("frmOp"));
    frmOp_->setAccessibleName(QStringLiteral("Operators"));
    frmOp_->setGeometry(twipsRect(2760, 1440, 975, 3135));
    frmOp_->addOutline(0, 120, 975, 3015);  // shpfrmOp
    shpAbout_ = frmOp_->addOval(QStringLiteral("shpAbout"), -1, 240, 240, kKeyWidth, kKeyHeight,
                                aboutKeyRestColour());
    shpAbout_->setAccessibleName(QStringLiteral("About"));
    frmOp_->addCaption(QStringLiteral("lblAbout"), -1, QStringLiteral("?"), 120, 240, 135);
    for (const KeyPlace& key : kOperators) {
        shpOp_[key.index] = frmOp_->addOval(QStringLiteral("shpOp"), key.index, key.left, key.top,
                                            kKeyWidth, kKeyHeight, operatorRestColour(key.index));
        shpOp_[key.index]->setAccessibleName(operatorKeyName(key.index));
        frmOp_->addCaption(QStringLiteral("lblOp"), key.index, QString::fromLatin1(key.caption),
                           key.captionLeft, key.captionTop, key.captionWidth);
    }
    connect(frmOp_, &ShapeFrame::pressed, this, &Form1::operatorPressed);
    connect(frmOp_, &ShapeFrame::released, this, &Form1::operatorReleased);
}

void Form1::keypadPressed(QPointF pos) {
    // Every key is tested, without stopping at a hit: the ovals do not overlap, so at most
    // one key is hit, and the order of the calls is that of the indexes.
    for (int i = 0; i < static_cast<int>(shpNum_.size()); ++i) {
        if (HitOval(*shpNum_[i], pos.x(), pos.y())) {
            shpNum_[i]->setFillColor(keypadPressedColour(i));
            asStep(Work::Pass, [=, this] { calculator_.NumKeyPress(static_cast<NumKey>(i)); });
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
            keyboard_.operatorClicked();
            asStep(Work::Arithmetic,
                   [=, this] { calculator_.OpKeyPress(static_cast<OperKey>(i)); });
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
            asStep(Work::Pass, [this] { calculator_.RepeatTick(); });
            restartRepeatPeriodLater();
        },
        Qt::QueuedConnection);
}

template <typename Step>
void Form1::asStep(Work work, Step step) {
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
    QCoreApplication::exit(0);
}

}  // namespace bazolit
