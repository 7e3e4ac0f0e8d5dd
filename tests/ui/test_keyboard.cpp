// The main window driven from the keyboard: the keys that reach oval keys and options, typing
// after an operator, the pressed colours while a key is held, typing from any focus, copy and
// paste, and the windows in which the keys must do nothing.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

// Sends key events and mouse clicks to the main window, then checks the display line, the options,
// the base list and the colours drawn. QTest calls a test's _data function for its rows and runs
// init and cleanup around each row, so a row starts with a newly opened window and the focus in
// the line. Only the clipboard outlives a window, so the tests that use it fill it first. The
// expected texts rest on one difference: a typed digit goes after the starting 0 ("01"), while a
// clicked one replaces it ("1").
class KeyboardTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keySequences_data();
    void keySequences();
    void functionKeysChooseOptions_data();
    void functionKeysChooseOptions();
    void heldKeyShowsPressedColour_data();
    void heldKeyShowsPressedColour();
    void releaseOfAShiftedKeyReadsAnother();
    void keyboardDigitNeverRepeats();
    void keysDoNothingWhileAboutIsOpen();
    void keysDoNothingInADisabledWindow();
    void tabVisitsLineOptionsAndList();
    void typingReachesTheLineFromAnyFocus_data();
    void typingReachesTheLineFromAnyFocus();
    void closedListTakesArrowsAndOpensOnAltDown();
    void spaceStaysTheFocusedControlsKey();
    void withoutFocusTypingStillReachesTheLine();
    void copyWithoutSelectionCopiesTheLine_data();
    void copyWithoutSelectionCopiesTheLine();
    void pasteAfterAKeyboardOperatorStartsTheNumber();

private:
    QRadioButton* option(const QString& caption) const;
    // Sends one token to the focused widget: a character, or "Enter", "KpEnter", "Esc",
    // "Del", "BS", "F5".."F9"; "m" and an operator clicks that operator with the mouse.
    void send(const QString& token);
    // Picks the list entry for base as a user does: opens the list with a click, types the
    // entry and takes it with Return.
    void pickFromList(int base);
};

namespace {

// Pairs a token's name with the Qt key and the modifiers to send with it. The modifiers are needed
// because Qt marks keys of the numeric keypad with KeypadModifier.
struct NamedKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Each name is longer than one character, so it can't hide a token that stands for a typed
// character. None starts with "m" either, the letter send takes as the mark of a click.
const NamedKey kNamedKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier}, {"KpEnter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Esc", Qt::Key_Escape, Qt::NoModifier},   {"Del", Qt::Key_Delete, Qt::NoModifier},
    {"BS", Qt::Key_Backspace, Qt::NoModifier}, {"F5", Qt::Key_F5, Qt::NoModifier},
    {"F6", Qt::Key_F6, Qt::NoModifier},        {"F7", Qt::Key_F7, Qt::NoModifier},
    {"F8", Qt::Key_F8, Qt::NoModifier},        {"F9", Qt::Key_F9, Qt::NoModifier},
};

// Finds a token by exact, case-sensitive name. Null is an ordinary answer here: it tells send to
// treat the token as a single character.
const NamedKey* namedKey(const QString& token) {
    for (const NamedKey& key : kNamedKeys)
        if (token == QLatin1String(key.name)) return &key;
    return nullptr;
}

}  // namespace

// The focus check matters because send gives its keys to whichever widget has the focus. If it
// fails, QTest leaves out the test body for this row, so no test runs with its keys going
// elsewhere.
void KeyboardTest::init() {
    openWindow(Wait::Active);
    QCOMPARE(QApplication::focusWidget(), text1());
}

void KeyboardTest::cleanup() {
    closeWindow();
}

// Searches by caption because all the option buttons share the object name OptPerevod. An unknown
// caption gives null, which callers dereference, so a caption must match the button's text
// exactly.
QRadioButton* KeyboardTest::option(const QString& caption) const {
    for (QRadioButton* button : form_->findChildren<QRadioButton*>(QStringLiteral("OptPerevod")))
        if (button->text() == caption) return button;
    return nullptr;
}

// Tries the click form first, then the named keys, then a single character. QCOMPARE returns only
// from the function it stands in, so a malformed token marks the test as failed but the caller
// still goes on to its next step.
void KeyboardTest::send(const QString& token) {
    // Digits can be clicked this way as well as operators: "m7" taps the key captioned "7". A lone
    // "m" has size 1 and would be typed as a character.
    if (token.size() == 2 && token[0] == QLatin1Char('m')) {
        tap(form_, token.mid(1));
    } else if (const NamedKey* key = namedKey(token)) {
        // The focused widget is looked up anew for every token, since an earlier click may have
        // moved the focus to an option or the list.
        QTest::keyClick(QApplication::focusWidget(), key->key, key->modifiers);
    } else {
        QCOMPARE(token.size(), 1);
        QTest::keyClick(QApplication::focusWidget(), token[0].toLatin1());
    }
}

// Each row pairs tokens separated by one space with the line's text after each token, so both
// lists must have the same length. A space can't be a token itself, because the row is split at
// spaces.
void KeyboardTest::keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");  // the display line after each key

    // The operator also tidies the operand: "012" becomes "12". The 3 then replaces it instead of
    // making "123", and Enter gives 12 + 3 = 15.
    QTest::newRow("typed operators: a digit after one starts a new number")
        << "1 2 + 3 Enter" << QStringList{"01", "012", "12", "3", "15"};
    // The same keys with the operators clicked: the 3 is added to the 12 still in the line, so the
    // sum is 12 + 123 = 135.
    QTest::newRow("after a clicked operator typed text appends")
        << "1 2 m+ 3 m=" << QStringList{"01", "012", "12", "123", "135"};
    // The second operator works out the first operation, 6 * 7 = 42. After "=" gives 42 / 4 =
    // 10.5, the keypad's Enter repeats the division by 4: 10.5 / 4 = 2.625.
    QTest::newRow("star, slash, equals and the keypad's Enter")
        << "6 * 7 / 4 = KpEnter" << QStringList{"06", "6", "7", "42", "4", "10.5", "2.625"};
    // Del empties the line first; on the starting 0 the minus would subtract. The second minus
    // finds "-5" there, so it is an operator, and the result is -5 - 2 = -7.
    QTest::newRow("minus on an empty line is typed, elsewhere it subtracts")
        << "Del - 5 - 2 =" << QStringList{"", "-", "-5", "-5", "2", "-7"};
    // Without this rule the minus would replace the waiting multiplication. Here it starts the
    // operand -2, and 5 * -2 = -10.
    QTest::newRow("minus right after an operation is the next number's minus")
        << "5 * - 2 Enter" << QStringList{"05", "5", "-", "-2", "-10"};
    // Escape must drop the waiting addition as well as the text: if the + survived, the last step
    // would show 12 + 5 = 17 instead of 5.
    QTest::newRow("Escape is C") << "1 2 + Esc 5 =" << QStringList{"01", "012", "12", "", "5", "5"};
    QTest::newRow("F9 is the sign key") << "m7 F9 F9" << QStringList{"7", "-7", "7"};
    // Small letters are shown as capitals, and the sum is hexadecimal: FF + A is 255 + 10 = 265,
    // which is 109 in base 16.
    QTest::newRow("a letter starts a new number")
        << "F5 f f + a Enter" << QStringList{"0", "0F", "0FF", "FF", "A", "109"};
    QTest::newRow("Backspace edits the line")
        << "m1 m2 m3 BS" << QStringList{"1", "12", "123", "12"};
}

void KeyboardTest::keySequences() {
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    const QStringList tokens = keys.split(QLatin1Char(' '));
    // Checked before the loop, which uses one index for both lists; a row with too few expected
    // texts would otherwise read past the end of shown.
    QCOMPARE(tokens.size(), shown.size());
    for (int i = 0; i < tokens.size(); ++i) {
        send(tokens[i]);
        QCOMPARE(text1()->text(), shown[i]);  // on failure: the key and the display
    }
}

void KeyboardTest::functionKeysChooseOptions_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");  // 255 in the chosen base
    QTest::newRow("F5") << "F5"
                        << "Hex"
                        << "FF";
    QTest::newRow("F6") << "F6"
                        << "Dec"
                        << "255";
    QTest::newRow("F7") << "F7"
                        << "Oct"
                        << "377";
    QTest::newRow("F8") << "F8"
                        << "Bin"
                        << "11111111";
}

// Enters 255 by clicks, so no leading 0 is involved, and sends the function key from "Other",
// where the number still stands in base 10. The base list must end up disabled, as it serves only
// "Other".
void KeyboardTest::functionKeysChooseOptions() {
    QFETCH(QString, key);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    for (const char* digit : {"2", "5", "5"}) tap(form_, digit);
    tap(form_, "Other");  // so that every key changes the chosen option
    send(key);
    QCOMPARE(text1()->text(), shown);
    QVERIFY(option(chosen)->isChecked());
    QVERIFY(!systems()->isEnabled());
}

// The key is stored as an int and cast back to Qt::Key in the test. Several keys share an oval:
// "=" and Return both light operatorKey(0). The "-" row relies on the line holding its starting 0,
// since on an empty line the minus would be typed instead of pressing the operator.
void KeyboardTest::heldKeyShowsPressedColour_data() {
    QTest::addColumn<QString>("before");  // keys sent first, so that the key acts
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("frameName");
    QTest::addColumn<QPointF>("oval");  // top-left corner, twips
    QTest::addColumn<QColor>("rest");
    QTest::addColumn<QColor>("pressed");

    QTest::newRow("+") << "" << int(Qt::Key_Plus) << "frmOp" << operatorKey(1) << kGreen
                       << kPaleGreen;
    QTest::newRow("-") << "" << int(Qt::Key_Minus) << "frmOp" << operatorKey(2) << kGreen
                       << kPaleGreen;
    QTest::newRow("*") << "" << int(Qt::Key_Asterisk) << "frmOp" << operatorKey(3) << kGreen
                       << kPaleGreen;
    QTest::newRow("/") << "" << int(Qt::Key_Slash) << "frmOp" << operatorKey(4) << kGreen
                       << kPaleGreen;
    QTest::newRow("=") << "" << int(Qt::Key_Equal) << "frmOp" << operatorKey(0) << kRed << kPaleRed;
    QTest::newRow("Enter") << "" << int(Qt::Key_Return) << "frmOp" << operatorKey(0) << kRed
                           << kPaleRed;
    QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << "frmNum" << keypadKey(11) << kRed
                            << kPaleRed;
    QTest::newRow("Delete") << "" << int(Qt::Key_Delete) << "frmNum" << keypadKey(13) << kRed
                            << kPaleRed;
    QTest::newRow("F9") << "" << int(Qt::Key_F9) << "frmNum" << keypadKey(14) << kLightBlue
                        << kPaleBlue;
    QTest::newRow("a typed digit")
        << "" << int(Qt::Key_7) << "frmNum" << keypadKey(7) << kLightBlue << kPaleBlue;
    QTest::newRow("a typed point")
        << "" << int(Qt::Key_Period) << "frmNum" << keypadKey(10) << kLightBlue << kPaleBlue;
    QTest::newRow("Backspace") << "" << int(Qt::Key_Backspace) << "frmNum" << keypadKey(12) << kRed
                               << kPaleRed;
    // The digit that starts a new number takes another path than one that appends, so its oval is
    // checked separately, with "+" sent first.
    QTest::newRow("a digit after +")
        << "+" << int(Qt::Key_3) << "frmNum" << keypadKey(3) << kLightBlue << kPaleBlue;
}

// Splits a key click into press and release so that the oval's colour can be read in between. The
// colour is read at the oval's centre, worked out from the corner given in the row.
void KeyboardTest::heldKeyShowsPressedColour() {
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, frameName);
    QFETCH(QPointF, oval);
    QFETCH(QColor, rest);
    QFETCH(QColor, pressed);
    if (!before.isEmpty()) send(before);
    QWidget* keys = form_->findChild<QWidget*>(frameName);
    const QPointF centre = ovalCentre(oval.x(), oval.y());

    QTest::keyPress(text1(), Qt::Key(key), Qt::NoModifier);
    QCOMPARE(colourAt(keys, centre), pressed);
    QTest::keyRelease(text1(), Qt::Key(key), Qt::NoModifier);
    QCOMPARE(colourAt(keys, centre), rest);
}

// "+" is typed with Shift; when Shift is let go first, the platform reports the release of the
// same physical key as "=". The oval must still return to rest, and "=" must not act.
void KeyboardTest::releaseOfAShiftedKeyReadsAnother() {
    // The value itself is of no importance to the test; what counts is that press and release
    // carry the same one, as it is all that ties the "=" release to the "+" press.
    constexpr quint32 kEqualsKeyScanCode = 21;
    QWidget* keys = frame("frmOp");
    const QPointF plus = ovalCentre(operatorKey(1).x(), operatorKey(1).y());
    send("1");
    // Built by hand because QTest's key functions take no scan code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, kEqualsKeyScanCode, 0, 0,
                    QStringLiteral("+"));
    QApplication::sendEvent(text1(), &press);
    QCOMPARE(colourAt(keys, plus), kPaleGreen);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Equal, Qt::NoModifier, kEqualsKeyScanCode, 0, 0,
                      QStringLiteral("="));
    QApplication::sendEvent(text1(), &release);
    QCOMPARE(colourAt(keys, plus), kGreen);
    // The line reads "1" and not "01" because the "+" press has already tidied the operand.
    QCOMPARE(text1()->text(), QStringLiteral("1"));
}

void KeyboardTest::keyboardDigitNeverRepeats() {
    // Makes the 3 start a new number, so the line holds a lone "3" and any repeat would show as
    // "33".
    send("+");
    QTest::keyPress(text1(), Qt::Key_3);  // held, not released
    QCOMPARE(text1()->text(), QStringLiteral("3"));
    QVERIFY(!tmr1()->isActive());
    // Lets time pass with the key still down, so a repeat started by something other than the
    // timer checked above would also show.
    QTest::qWait(700);
    QCOMPARE(text1()->text(), QStringLiteral("3"));
    QTest::keyRelease(text1(), Qt::Key_3);
}

void KeyboardTest::keysDoNothingWhileAboutIsOpen() {
    QWidget* operators = frame("frmOp");
    tap(form_, "7");
    // A click at this spot of the operator frame opens the about window, which is then looked up
    // among the top-level widgets by its object name.
    QTest::mouseClick(operators, Qt::LeftButton, {}, ovalCentre(240, 240).toPoint());
    QWidget* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FormAbout") && w->isVisible()) about = w;
    QVERIFY(about != nullptr);
    about->activateWindow();
    // Waits until the about window is active, so that focusWidget() in the loop below no longer
    // means a widget of the main window.
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Escape and Return close the about window (test_about_window.cpp); the main window's
    // other keys do nothing there.
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Delete, Qt::Key_F5, Qt::Key_F9, Qt::Key_3}) {
        // Sent both to the window itself and to its focused widget, as a key could reach the main
        // window's handling by either way.
        QTest::keyClick(about, key);
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QCOMPARE(text1()->text(), QStringLiteral("7"));
    // The text alone can't show that F5 did nothing, since 7 reads the same in hexadecimal; the
    // option still chosen does.
    QVERIFY(option(QStringLiteral("Dec"))->isChecked());
    about->close();
}

// Sends the keys straight to the disabled window. Had they acted, Escape would have emptied the
// line, F9 made it -7 and F5 chosen "Hex". The window is enabled again before the checks, so a
// failing check doesn't leave it disabled.
void KeyboardTest::keysDoNothingInADisabledWindow() {
    tap(form_, "7");
    form_->setEnabled(false);
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Escape, Qt::Key_F5, Qt::Key_F9})
        QTest::keyClick(form_, key);
    form_->setEnabled(true);
    QCOMPARE(text1()->text(), QStringLiteral("7"));
    QVERIFY(option(QStringLiteral("Dec"))->isChecked());
}

// Eight Tabs from the line pass the five options, the list and the line again and end on "Hex",
// which proves that the order closes into a ring. One step back must then return to the line.
// Options are recorded by caption, as their object names are all alike.
void KeyboardTest::tabVisitsLineOptionsAndList() {
    for (const char* key : {"1", "2", "Other"}) tap(form_, key);  // the list is a stop now
    text1()->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        auto* button = qobject_cast<QRadioButton*>(focused);
        visited << (button != nullptr ? button->text() : focused->objectName());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    visited << QApplication::focusWidget()->objectName();
    QCOMPARE(visited, (QStringList{"Hex", "Dec", "Oct", "Bin", "Other", "Systems", "Text1", "Hex",
                                   "Text1"}));
    // Reaching an option chooses nothing.
    QVERIFY(option(QStringLiteral("Other"))->isChecked());
    QCOMPARE(text1()->text(), QStringLiteral("12"));
}

// Leaves the focus on the list, which typingReachesTheLineFromAnyFocus relies on. "Other" must be
// chosen beforehand, because the list is disabled otherwise. The waits are needed since the list
// opens and closes through its own window: keys sent too early could miss it.
void KeyboardTest::pickFromList(int base) {
    QComboBox* list = systems();
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* entries = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(entries->window()));
    // The open list finds an entry by what is typed, and Return picks it.
    QTest::keyClicks(entries, QString::number(base));
    QTest::keyClick(entries, Qt::Key_Return);
    QTRY_VERIFY(!entries->isVisible());
    QCOMPARE(list->currentText(), QString::number(base));
}

// The last column shows that typed digits don't reach the list, which would otherwise take them as
// a search for an entry: after "34" it must still show 16. In the Backspace row "0" grows to "012"
// and loses its last digit, leaving "01".
void KeyboardTest::typingReachesTheLineFromAnyFocus_data() {
    QTest::addColumn<QString>("chosen");  // an option clicked, or "list 16": "Other", then 16
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("list");  // the entry the list shows afterwards

    QTest::newRow("Hex") << "Hex"
                         << "1f.8"
                         << "01F.8"
                         << "10";
    QTest::newRow("Dec") << "Dec"
                         << "34"
                         << "034"
                         << "10";
    QTest::newRow("Oct") << "Oct"
                         << "17"
                         << "017"
                         << "10";
    QTest::newRow("Bin") << "Bin"
                         << "101"
                         << "0101"
                         << "10";
    QTest::newRow("Other") << "Other"
                           << "34"
                           << "034"
                           << "10";
    QTest::newRow("a list pick") << "list 16"
                                 << "34"
                                 << "034"
                                 << "16";
    QTest::newRow("after an operator, a new number") << "list 16"
                                                     << "+1"
                                                     << "1"
                                                     << "16";
    QTest::newRow("Backspace") << "Hex"
                               << "12\b"
                               << "01"
                               << "10";
}

void KeyboardTest::typingReachesTheLineFromAnyFocus() {
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, list);

    QWidget* focused = nullptr;
    if (chosen.startsWith(QLatin1String("list "))) {
        tap(form_, QStringLiteral("Other"));
        // Skips the five characters of "list " to get the base, so "list 16" picks 16.
        pickFromList(chosen.mid(5).toInt());
        focused = systems();
    } else {
        tap(form_, chosen);
        focused = option(chosen);
    }
    QCOMPARE(QApplication::focusWidget(), focused);
    typed.replace(QLatin1String("\\b"), QStringLiteral("\b"));
    for (const QChar c : typed) {
        // Backspace is sent as its own key, while the other characters go out by their Latin-1
        // code.
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        } else {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
    QCOMPARE(text1()->text(), shown);
    QCOMPARE(systems()->currentText(), list);
    QVERIFY(option(chosen.startsWith(QLatin1String("list")) ? QStringLiteral("Other") : chosen)
                ->isChecked());
    // Typing must not pull the focus into the line: the control that was clicked keeps it.
    QCOMPARE(QApplication::focusWidget(), focused);
}

// An arrow key on the closed list changes the base at once and converts the number: 255 is 2 * 121
// + 1 * 11 + 2, so base 11 shows 212. Picking 10 first fixes the entry from which Down moves on.
void KeyboardTest::closedListTakesArrowsAndOpensOnAltDown() {
    tap(form_, QStringLiteral("Other"));
    pickFromList(10);
    for (const char* digit : {"2", "5", "5"}) tap(form_, digit);
    systems()->setFocus();
    QTest::keyClick(systems(), Qt::Key_Down);  // base 11
    QCOMPARE(systems()->currentText(), QStringLiteral("11"));
    QCOMPARE(text1()->text(), QStringLiteral("212"));
    QTest::keyClick(systems(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowExposed(systems()->view()->window()));
    // Closes the list opened by Alt+Down, so that its popup isn't still up when cleanup closes the
    // window.
    systems()->hidePopup();
}

// Space is the one printable key here that must not be passed on to the line: it chooses the
// focused option, and 255 turns into FF.
void KeyboardTest::spaceStaysTheFocusedControlsKey() {
    for (const char* digit : {"2", "5", "5"}) tap(form_, digit);
    text1()->setFocus();
    QTest::keyClick(text1(), Qt::Key_Tab);  // to "Hex", which it does not choose
    QCOMPARE(QApplication::focusWidget(), option(QStringLiteral("Hex")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(option(QStringLiteral("Hex"))->isChecked());
    QCOMPARE(text1()->text(), QStringLiteral("FF"));
}

// With no control focused the window itself hears the keys. A control character, which the
// line does not take, comes back to the window from the line and must end there.
void KeyboardTest::withoutFocusTypingStillReachesTheLine() {
    QApplication::focusWidget()->clearFocus();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    for (const char* typed : {"7", "\t", "\x01", "8"}) {
        // Key_unknown leaves the text as the only thing that tells what was typed. The event goes
        // straight to the window because there is no focused widget to send it to.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString::fromLatin1(typed));
        QApplication::sendEvent(form_, &press);
    }
    // Both digits arrive after the starting 0, and neither control character leaves a trace or
    // stops the 8 that follows.
    QCOMPARE(text1()->text(), QStringLiteral("078"));
}

// The four rows combine where the focus is with whether something is selected. A selection made in
// the line still decides what is copied after Tab has moved the focus to an option.
void KeyboardTest::copyWithoutSelectionCopiesTheLine_data() {
    QTest::addColumn<bool>("fromAnOption");  // reached by Tab, which does not choose it
    QTest::addColumn<bool>("selectTwo");     // the last two characters selected first
    QTest::addColumn<QString>("copied");
    QTest::newRow("in the line, nothing selected") << false << false << "12345";
    QTest::newRow("in the line, a selection") << false << true << "45";
    QTest::newRow("on an option, nothing selected") << true << false << "12345";
    QTest::newRow("on an option, a selection") << true << true << "45";
}

void KeyboardTest::copyWithoutSelectionCopiesTheLine() {
    QFETCH(bool, fromAnOption);
    QFETCH(bool, selectTwo);
    QFETCH(QString, copied);
    for (const char* digit : {"1", "2", "3", "4", "5"}) tap(form_, digit);
    // A marker that no row expects. Without it, "12345" left by an earlier row could make a copy
    // that did nothing pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    text1()->setFocus();
    if (selectTwo) {
        // The cursor stands after the last digit, so two steps left with Shift select "45".
        QTest::keyClick(text1(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(text1(), Qt::Key_Left, Qt::ShiftModifier);
    }
    if (fromAnOption) QTest::keyClick(text1(), Qt::Key_Tab);  // to "Hex", which it keeps
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(text1()->text(), QStringLiteral("12345"));
}

// The paste after a keyboard operator is the new number, and typing goes on after it; from
// an option too. After a clicked operator it appends, as typing does.
void KeyboardTest::pasteAfterAKeyboardOperatorStartsTheNumber() {
    QGuiApplication::clipboard()->setText(QStringLiteral("999"));
    // The closing "=" counts as a keyboard operator too: the paste below replaces the result 2
    // instead of making "2999".
    for (const char* token : {"1", "+", "1", "="}) send(QLatin1String(token));
    QCOMPARE(text1()->text(), QStringLiteral("2"));
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text1()->text(), QStringLiteral("999"));
    send(QStringLiteral("5"));
    QCOMPARE(text1()->text(), QStringLiteral("9995"));

    send(QStringLiteral("+"));
    // "Dec" is already chosen, so the click leaves the number alone and only moves the focus to an
    // option, from which the paste must still reach the line.
    tap(form_, QStringLiteral("Dec"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    send(QStringLiteral("Enter"));
    // 9995 + 999 = 10994, so the paste was taken as the whole second operand; appended to the
    // first, it would have given another sum.
    QCOMPARE(text1()->text(), QStringLiteral("10994"));

    text1()->setFocus();
    tap(form_, QStringLiteral("+"));
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text1()->text(), QStringLiteral("10994999"));
}

// Stands in for a main function, so the caller must have created the QApplication already. The
// result is qExec's: 0 when every test passed, otherwise not 0.
int runKeyboardTests(int argc, char** argv) {
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyboard.moc"
