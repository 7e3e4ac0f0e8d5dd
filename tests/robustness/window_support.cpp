/*
 * Drives the main window with synthetic Qt events sent straight to its widgets, so tests need no
 * real mouse or keyboard. Key positions on the two frames are computed from a layout in twips,
 * while the controls themselves are found by object name. The click, paste, type and tick actions
 * send their events synchronously and then run the event loop until no step is underway; the free
 * functions for keys and mouse buttons return without that wait, which lets a test act during a
 * step. WindowTest owns the window and its controls between openWindow and closeWindow.
 */
#include "window_support.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTimer>
#include <QTimerEvent>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"

namespace bazolit::robustness {
namespace {

// Twips to the window's pixels, 15 to one.
QPointF twips(double x, double y) {
    return {x / 15.0, y / 15.0};
}

// The top-left corners (twips) of the keypad keys 0..14 and the operator keys 0..4; every
// oval is 495 x 375.
constexpr double kKeypad[15][2] = {
    {240, 2640},  {240, 2160},  {960, 2160}, {1680, 2160}, {240, 1680},
    {960, 1680},  {1680, 1680}, {240, 1200}, {960, 1200},  {1680, 1200},
    {1680, 2640}, {1680, 480},  {240, 480},  {960, 480},   {960, 2640},
};

// Half of 495 x 375 is added to the corner. Keypad key 0 at (240, 2640) gives (487.5, 2827.5)
// twips, which is (32.5, 188.5) pixels.
QPointF ovalCentre(double left, double top) {
    return twips(left + 247.5, top + 187.5);
}

template <typename T>
T* child(QWidget* form, const char* name) {
    // The search covers nested children too. A missing control ends the program here, so callers
    // use the pointer without a check.
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("the main window has no %s", name);
    return found;
}

void sendMouse(QEvent::Type type, QWidget* widget, QPointF pos, Qt::MouseButton button) {
    // Qt reports the buttons still down after the event, so a release no longer includes its own
    // button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

WindowControls::WindowControls(QWidget* form)
    : form(form),
      text1(child<DisplayLine>(form, "Text1")),
      frmNum(child<QWidget>(form, "frmNum")),
      frmOp(child<QWidget>(form, "frmOp")),
      systems(child<QComboBox>(form, "Systems")),
      tmr1(child<QTimer>(form, "tmr1")) {}

QRadioButton* WindowControls::option(int index) const {
    // The option buttons share one object name; only their "index" property tells them apart.
    for (QRadioButton* button : form->findChildren<QRadioButton*>(QStringLiteral("OptPerevod"))) {
        if (button->property("index").toInt() == index) return button;
    }
    qFatal("no option button %d", index);
}

int WindowControls::shownBase() const {
    for (QRadioButton* button : form->findChildren<QRadioButton*>(QStringLiteral("OptPerevod"))) {
        if (!button->isChecked()) continue;
        const int index = button->property("index").toInt();
        // Index 0 is "Other", whose base is the list's current text; any other index is the base
        // itself.
        return index == 0 ? systems->currentText().toInt() : index;
    }
    return 0;
}

// Keeps handling events while it waits, with no time limit of its own. A form that is not a Form1
// returns at once.
void WindowControls::waitForStep() const {
    const auto* window = qobject_cast<const Form1*>(form);
    while (window != nullptr && window->stepUnderway()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

void WindowControls::clickOption(int index) const {
    QRadioButton* button = option(index);
    const QPointF indicator(7, button->height() / 2.0);
    pressAt(button, indicator, Qt::LeftButton);
    releaseAt(button, indicator, Qt::LeftButton);
    waitForStep();
}

void WindowControls::chooseBase(int base) const {
    if (base == 16 || base == 10 || base == 8 || base == 2) {
        clickOption(base);
        return;
    }
    clickOption(0);
    // The loop only steps down, so it has to start at the first entry. It relies on ascending
    // entries and on one that is at least base.
    keyClick(systems, Qt::Key_Home);
    while (systems->currentText().toInt() < base) keyClick(systems, Qt::Key_Down);
}

void WindowControls::clickKeypad(int index) const {
    const QPointF centre = keypadCentre(index);
    pressAt(frmNum, centre, Qt::LeftButton);
    releaseAt(frmNum, centre, Qt::LeftButton);
    waitForStep();
}

void WindowControls::clickOperator(int index) const {
    const QPointF centre = operatorCentre(index);
    pressAt(frmOp, centre, Qt::LeftButton);
    releaseAt(frmOp, centre, Qt::LeftButton);
    waitForStep();
}

QPointF WindowControls::keypadCentre(int index) {
    return ovalCentre(kKeypad[index][0], kKeypad[index][1]);
}

// The operator keys form one column, each 480 twips above the one before: index 0 has its top at
// 2640, index 4 at 720.
QPointF WindowControls::operatorCentre(int index) {
    return ovalCentre(240, 2640 - 480.0 * index);
}

void WindowControls::pasteOver(const QString& text) const {
    QApplication::clipboard()->setText(text);
    pasteClipboard();
}

void WindowControls::pasteClipboard() const {
    keyClick(text1, Qt::Key_A, Qt::ControlModifier);
    keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    waitForStep();
}

void WindowControls::type(const QString& text) const {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bounds check comes before the look at i + 1, so a high surrogate at the very end
        // goes out alone. A digit, a pair and another digit are four code units but three key
        // events.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        sendKey(text1, Qt::Key_unknown, Qt::NoModifier, text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    waitForStep();
}

void WindowControls::tick() const {
    // A stopped timer has no valid id to put in the event. QTimer emits its timeout only for its
    // own id, so the tick comes without waiting for the interval.
    if (!tmr1->isActive()) return;
    QTimerEvent event(tmr1->timerId());
    QApplication::sendEvent(tmr1, &event);
    waitForStep();
}

QWidget* WindowControls::aboutWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("FormAbout") && w->isVisible()) return w;
    }
    return nullptr;
}

void keyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The text a key types: a digit or letter key without Ctrl gives its character.
    QString text;
    // Qt's codes for these keys equal the ASCII codes of digits and capitals, hence the cast.
    // Key_A gives "a", with Shift "A", and with Ctrl no text.
    if (!(modifiers & Qt::ControlModifier) && key >= Qt::Key_0 && key <= Qt::Key_Z) {
        text = QChar(static_cast<char16_t>(key));
        if (!(modifiers & Qt::ShiftModifier)) text = text.toLower();
    }
    sendKey(widget, key, modifiers, text);
}

void pressAt(QWidget* widget, QPointF pos, Qt::MouseButton button) {
    sendMouse(QEvent::MouseButtonPress, widget, pos, button);
}

void releaseAt(QWidget* widget, QPointF pos, Qt::MouseButton button) {
    sendMouse(QEvent::MouseButtonRelease, widget, pos, button);
}

QString fromUtf8Text(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string decimalDigits(std::size_t n, std::uint64_t seed) {
    std::string digits(n, '0');
    for (char& d : digits) {
        // Unsigned overflow wraps modulo 2^64, which the generator relies on. The digit comes from
        // the bits above the low 33, since the low bits of such a generator repeat with short
        // periods.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        d = static_cast<char>('0' + (seed >> 33) % 10);
    }
    // Needs n of at least 1, as front() is undefined on an empty string.
    if (digits.front() == '0') digits.front() = '7';
    return digits;
}

// An earlier window has to be closed first, because both pointers are overwritten here.
void WindowTest::openWindow(std::size_t longestLine, StepPolicy policy) {
    form_ = new Form1(nullptr, longestLine, std::move(policy));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    controls_ = new WindowControls(form_);
}

void WindowTest::closeWindow() {
    delete controls_;
    // Resetting the pointers lets a test close its window itself and cleanup() call this again.
    controls_ = nullptr;
    delete form_;
    form_ = nullptr;
}

bool isNumeralOf(const QString& text, int base) {
    QStringView rest(text);
    if (rest.startsWith(u'-')) rest = rest.mid(1);
    bool point = false;
    for (const QChar c : rest) {
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // 99 marks a character that is no digit and exceeds every base up to 36, so lowercase
        // letters and a second "." are refused. "1F" passes for base 16 (F is 15) and fails for
        // base 10. Empty text, "-" and "." pass.
        int value = 99;
        if (c >= u'0' && c <= u'9') value = c.unicode() - u'0';
        if (c >= u'A' && c <= u'Z') value = c.unicode() - u'A' + 10;
        if (value >= base) return false;
    }
    return true;
}

}  // namespace bazolit::robustness
