// The main window driven with the mouse and the keyboard, read as a user reads it: the
// display line, the colours of the keys, the base selector.

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

// Works the main window mostly through its painted keys: tap clicks a key or option by its caption
// and returns the display line, while tests of colours, hit areas and repeating send press and
// release separately to look at the state between them. Positions are given in twips from the
// frame's corner and converted to widget points by the support functions. Each test or data row
// has a window of its own, opened in init and closed in cleanup. Three things are watched
// together: the text, the colour at an oval's centre and whether the repeat timer runs.
class MainWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsDecimalZero();
    void keySequences_data();
    void keySequences();
    void typingAppendsAndIsFiltered();
    void clickIntoDisplayPutsCaretAtEnd();
    void pasteKeepsEveryValidCharacter();
    void divisionByZeroFlashesDisplay();
    void hitTest_data();
    void hitTest();
    void keyColours_data();
    void keyColours();
    void releaseOutsideFrameRestoresColours();
    void baseTwoBlackensMissingDigits();
    void heldDigitRepeats();
    void rendersForReview();

private:
};

// Focus is not checked here: the tests name the widget that receives each event instead of asking
// which one has the focus.
void MainWindowTest::init() {
    openWindow();
}

void MainWindowTest::cleanup() {
    closeWindow();
}

void MainWindowTest::startUpShowsDecimalZero() {
    QCOMPARE(text1()->text(), QStringLiteral("0"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Базолит"));
    QCOMPARE(form_->size(), QSize(345, 313));
    QCOMPARE(form_->pos(), QPoint(429, 378));
    QCOMPARE(systems()->count(), 35);
    QCOMPARE(systems()->currentText(), QStringLiteral("10"));
    // The list serves the "Other" option, and a new window starts with "Dec".
    QVERIFY(!systems()->isEnabled());
    // Holds in both directions: Dec must be checked and each of the others must not.
    for (QRadioButton* option : form_->findChildren<QRadioButton*>(QStringLiteral("OptPerevod")))
        QCOMPARE(option->isChecked(), option->text() == QStringLiteral("Dec"));
    QVERIFY(!tmr1()->isActive());
}

// Clicked digits replace the starting "0", so the rows begin with "1" and not with "01" as typed
// text does.
void MainWindowTest::keySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");  // the display line after each key

    // The operand kept for repeating is the right-hand 3, not the 12: 15, then 15 + 3 = 18.
    QTest::newRow("repeated equals adds the kept operand again")
        << "1 2 + 3 = =" << QStringList{"1", "12", "12", "3", "15", "18"};
    // The plus finishes 5 * 2 and shows 10 before the 1 is entered; both equals keys then add 1.
    QTest::newRow("chained operation evaluates the pending one")
        << "5 * 2 + 1 = =" << QStringList{"5", "5", "2", "10", "1", "11", "12"};
    // FF is kept as a base 16 number although the base is decimal when equals comes: 255 + 1 =
    // 256, then 257.
    QTest::newRow("kept operand converted from its own base")
        << "2 5 5 Hex + Dec 1 = ="
        << QStringList{"2", "25", "255", "FF", "FF", "255", "1", "256", "257"};
    // The result 16 turns into 10 in base 16, and the kept 6, entered in decimal, is added to it:
    // 22, written 16.
    QTest::newRow("repeated equals after a base switch")
        << "1 0 + 6 = Hex =" << QStringList{"1", "10", "10", "6", "16", "10", "16"};
    QTest::newRow("editing keys") << "1 2 3 BS CE 4 . 5 sign C"
                                  << QStringList{"1", "12", "123", "12",   "",
                                                 "4", "4.", "4.5", "-4.5", ""};
    // The 9 is dropped, leaving 101. Choosing Oct converts that to 5, and the next digit is
    // appended to the converted number, giving 57.
    QTest::newRow("binary keeps only its digits")
        << "Bin 1 0 1 9 Oct 7" << QStringList{"0", "1", "10", "101", "101", "5", "57"};
    QTest::newRow("division by zero shows zero") << "7 / 0 =" << QStringList{"7", "7", "0", "0"};
}

void MainWindowTest::keySequences() {
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    const QStringList tokens = keys.split(QLatin1Char(' '));
    // Guards the index into shown, as the loop runs over the tokens.
    QCOMPARE(tokens.size(), shown.size());
    for (int i = 0; i < tokens.size(); ++i)
        QCOMPARE(tap(form_, tokens[i]), shown[i]);  // on failure: the key and the display
}

void MainWindowTest::typingAppendsAndIsFiltered() {
    tap(form_, "1");
    tap(form_, "2");
    tap(form_, "+");
    // The keypad would replace "12"; typing appends at the caret, which stands at the end.
    QTest::keyClicks(text1(), "3");
    QCOMPARE(text1()->text(), QStringLiteral("123"));
    QTest::keyClicks(text1(), "x,4");  // "x" is no digit; "," is the point
    QCOMPARE(text1()->text(), QStringLiteral("123.4"));
    // The pending 12 from before the typing is still there: 12 + 123.4 = 135.4.
    QCOMPARE(tap(form_, "="), QStringLiteral("135.4"));
    tap(form_, "C");
    tap(form_, "Hex");
    QTest::keyClicks(text1(), "fg");
    // After C the line is empty; choosing Hex puts "0" there, the f follows it as a capital and
    // the g is removed.
    QCOMPARE(text1()->text(), QStringLiteral("0F"));
}

void MainWindowTest::clickIntoDisplayPutsCaretAtEnd() {
    tap(form_, "4");
    tap(form_, "2");
    // Four pixels from the left edge, well away from the end of the text, so a caret set by the
    // click position would not pass. The 7 typed next shows where input really goes: 427.
    QTest::mouseClick(text1(), Qt::LeftButton, {}, QPoint(4, text1()->height() / 2));
    QCOMPARE(text1()->cursorPosition(), 2);
    QTest::keyClicks(text1(), "7");
    QCOMPARE(text1()->text(), QStringLiteral("427"));
}

void MainWindowTest::pasteKeepsEveryValidCharacter() {
    QString pasted;
    QString kept = QStringLiteral("0");  // the display line before the paste
    for (int i = 0; i < 100000; ++i) {
        // Nine digits, then an "x": i = 0 to 8 give 1 to 9, i = 9 gives "x", i = 10 gives 2. The
        // digits cycle by nine and the groups by ten, so each group starts one digit later than
        // the last and a lost stretch shows up.
        const QChar c = i % 10 == 9 ? QLatin1Char('x') : QLatin1Char('1' + i % 9);
        pasted += c;
        if (c != QLatin1Char('x')) kept += c;
    }
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(text1(), QKeySequence::Paste);
    // 90000 digits and the leading "0" make 90001, far above the 32767 characters that QLineEdit
    // allows by default. The length is compared first, for a short message on failure.
    QCOMPARE(text1()->text().size(), kept.size());
    QCOMPARE(text1()->text(), kept);
}

void MainWindowTest::divisionByZeroFlashesDisplay() {
    // Left of the text, which stands at the right: the line's background.
    const QPointF background(4, text1()->height() / 2);
    // The line reads "0" before and after equals, so the colour is the only visible sign of the
    // failed division.
    for (const char* key : {"7", "/", "0"}) tap(form_, key);
    QCOMPARE(colourAt(text1(), background), kPeach);
    tap(form_, "=");
    QCOMPARE(text1()->text(), QStringLiteral("0"));
    QVERIFY(colourAt(text1(), background) != kPeach);
    // Keeps the event loop running while it waits, without which the colour could not change back.
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(text1(), background), kPeach, 1000);
}

void MainWindowTest::hitTest_data() {
    QTest::addColumn<QPointF>("twips");  // the press point in frmNum, near key 5 (960, 1680)
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("hit");

    // The centre lies 247.5 twips across and 187.5 down from the corner, and v is the sum of the
    // squared distances from it, each divided by its half axis. At 1455 it is (247.5 / 247.5)² =
    // 1, still a hit; at 1456.5 it is (249 / 247.5)², about 1.012, a miss; at the corner 1 + 1 =
    // 2.
    QTest::newRow("centre") << QPointF(1207.5, 1867.5) << int(Qt::LeftButton) << true;
    QTest::newRow("rightmost point, v = 1") << QPointF(1455, 1867.5) << int(Qt::LeftButton) << true;
    QTest::newRow("lowest point, v = 1") << QPointF(1207.5, 2055) << int(Qt::LeftButton) << true;
    QTest::newRow("just right of the oval")
        << QPointF(1456.5, 1867.5) << int(Qt::LeftButton) << false;
    QTest::newRow("rectangle corner, v = 2") << QPointF(960, 1680) << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << QPointF(1207.5, 1867.5) << int(Qt::RightButton) << true;
    QTest::newRow("middle button") << QPointF(1207.5, 1867.5) << int(Qt::MiddleButton) << true;
}

void MainWindowTest::hitTest() {
    QFETCH(QPointF, twips);
    QFETCH(int, button);
    QFETCH(bool, hit);
    QWidget* keypad = frame("frmNum");
    // Stays in floating point: 1.5 twips, the step from the edge to the miss beside it, is a tenth
    // of a pixel at 96 dpi and would be lost in a QPoint.
    const QPointF point = twipsPoint(twips.x(), twips.y());
    const QPointF centre = ovalCentre(960, 1680);

    pressAt(keypad, point, Qt::MouseButton(button));
    // The digit is entered on the press, before the release. A miss must leave text, colour and
    // timer untouched.
    QCOMPARE(text1()->text(), hit ? QStringLiteral("5") : QStringLiteral("0"));
    QCOMPARE(colourAt(keypad, centre), hit ? kPaleBlue : kLightBlue);
    QCOMPARE(tmr1()->isActive(), hit);
    releaseAt(keypad, point, Qt::MouseButton(button));
    QCOMPARE(colourAt(keypad, centre), kLightBlue);
    QVERIFY(!tmr1()->isActive());
}

void MainWindowTest::keyColours_data() {
    QTest::addColumn<QString>("frameName");
    QTest::addColumn<QPointF>("key");  // top-left corner, twips
    QTest::addColumn<QColor>("rest");
    QTest::addColumn<QColor>("pressed");

    for (int i = 0; i <= 14; ++i) {
        // Keys 11 to 13 are the red ones; 10 and 14 share the blue of the digits.
        const bool clear = i >= 11 && i <= 13;
        QTest::addRow("keypad %d", i) << "frmNum" << keypadKey(i) << (clear ? kRed : kLightBlue)
                                      << (clear ? kPaleRed : kPaleBlue);
    }
    for (int i = 0; i <= 4; ++i) {
        QTest::addRow("operator %d", i) << "frmOp" << operatorKey(i) << (i == 0 ? kRed : kGreen)
                                        << (i == 0 ? kPaleRed : kPaleGreen);
    }
    QTest::newRow("about") << "frmOp" << aboutKey() << kYellow << kPaleYellow;
}

void MainWindowTest::keyColours() {
    QFETCH(QString, frameName);
    QFETCH(QPointF, key);
    QFETCH(QColor, rest);
    QFETCH(QColor, pressed);
    QWidget* keys = frame(qPrintable(frameName));
    const QPoint centre = ovalCentre(key.x(), key.y()).toPoint();

    // Checked before the press, so that the next comparison proves a change.
    QCOMPARE(colourAt(keys, centre), rest);
    QTest::mousePress(keys, Qt::LeftButton, {}, centre);
    QCOMPARE(colourAt(keys, centre), pressed);
    // Released off the key, so that the about key opens nothing.
    QTest::mouseRelease(keys, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(colourAt(keys, centre), rest);
}

void MainWindowTest::releaseOutsideFrameRestoresColours() {
    QWidget* operators = frame("frmOp");
    const QPoint equals = ovalCentre(240, 2640).toPoint();
    tap(form_, "+");
    QTest::mousePress(operators, Qt::LeftButton, {}, equals);
    QCOMPARE(colourAt(operators, equals), kPaleRed);
    // The point is far outside the frame. The frame still has to handle the release, or the key
    // would stay pale.
    QTest::mouseRelease(operators, Qt::LeftButton, {}, QPoint(-300, 500));
    QCOMPARE(colourAt(operators, equals), kRed);

    QWidget* keypad = frame("frmNum");
    const QPoint backspace = ovalCentre(240, 480).toPoint();
    QTest::mousePress(keypad, Qt::LeftButton, {}, backspace);
    QCOMPARE(colourAt(keypad, backspace), kPaleRed);
    // Backspace repeats while held, as digits do, so a release that went unnoticed would leave the
    // timer deleting characters.
    QVERIFY(tmr1()->isActive());
    QTest::mouseRelease(keypad, Qt::LeftButton, {}, QPoint(900, -40));
    QCOMPARE(colourAt(keypad, backspace), kRed);
    QVERIFY(!tmr1()->isActive());
}

void MainWindowTest::baseTwoBlackensMissingDigits() {
    QWidget* keypad = frame("frmNum");
    auto shown = [&](int digit) {
        return colourAt(keypad, ovalCentre(keypadKey(digit).x(), keypadKey(digit).y()));
    };
    for (const char* key : {"Bin", "1", "0", "1"}) tap(form_, key);
    // In base 2 only 0 and 1 keep their colour; after the switch to Oct below, 2 to 7 regain
    // theirs and 8 and 9 stay black.
    for (int digit = 0; digit <= 9; ++digit)
        QCOMPARE(shown(digit), digit < 2 ? kLightBlue : kBlack);

    // A black key still sends its digit, which the filter removes, and starts the repeat.
    const QPoint nine = ovalCentre(1680, 1200).toPoint();
    QTest::mousePress(keypad, Qt::LeftButton, {}, nine);
    QCOMPARE(text1()->text(), QStringLiteral("101"));
    // Pressing does not turn a black key pale.
    QCOMPARE(shown(9), kBlack);
    QVERIFY(tmr1()->isActive());
    QTest::mouseRelease(keypad, Qt::LeftButton, {}, nine);
    QVERIFY(!tmr1()->isActive());

    tap(form_, "Oct");
    for (int digit = 0; digit <= 9; ++digit)
        QCOMPARE(shown(digit), digit < 8 ? kLightBlue : kBlack);
}

void MainWindowTest::heldDigitRepeats() {
    QWidget* keypad = frame("frmNum");
    const QPoint five = ovalCentre(960, 1680).toPoint();
    QTest::mousePress(keypad, Qt::LeftButton, {}, five);
    QCOMPARE(text1()->text(), QStringLiteral("5"));
    // The first 5 comes with the press, the second from the timer. The wait has to meet the line
    // at exactly "55", so the release follows at once, before a third can arrive.
    QTRY_COMPARE_WITH_TIMEOUT(text1()->text(), QStringLiteral("55"), 1500);
    QTest::mouseRelease(keypad, Qt::LeftButton, {}, five);
    // Time for a timer that was still running to add another digit.
    QTest::qWait(700);
    QCOMPARE(text1()->text(), QStringLiteral("55"));
}

// Compares nothing with a stored picture: it fails only if the file cannot be written, so the
// folder must exist beforehand.
void MainWindowTest::rendersForReview() {
    for (const char* key : {"1", "2", "3", ".", "Other"}) tap(form_, key);
    // Held down during the grab, so that the picture includes a key in its pressed colour.
    QTest::mousePress(frame("frmNum"), Qt::LeftButton, {}, ovalCentre(960, 1680).toPoint());
    const QString path = QDir(QStringLiteral(BAZOLIT_PICTURE_DIR)).filePath("main-window.png");
    QVERIFY(form_->grab().save(path));
    // Ends the repeat before cleanup closes the window.
    QTest::mouseRelease(frame("frmNum"), Qt::LeftButton, {}, ovalCentre(960, 1680).toPoint());
    qInfo("main window drawn to %s", qPrintable(path));
}

// Separate from the keyboard tests, with a test object and a result of its own; it too needs an
// application object created by the caller.
int runMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
