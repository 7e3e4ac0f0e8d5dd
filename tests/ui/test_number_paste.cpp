// "Paste number" as a user gets it: Ctrl+Shift+V and the line's menu entry read the
// clipboard as a literal; Ctrl+V still pastes through the filter alone; what cannot be read
// changes nothing, alerts once and says why in the line's tooltip.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

// Sends key, help and context-menu events straight to the line of an open window, then reads back
// the line's text, the alert count and the tooltip. QTest calls init() and cleanup() around each
// data row, so no row inherits text or a base from the one before. The clipboard and the tooltip
// belong to the application and outlive the window, so the tests set the clipboard before using
// it.
class NumberPasteTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlVFiltersAndPasteNumberReads_data();
    void ctrlVFiltersAndPasteNumberReads();
    void anUnreadableLiteralChangesNothingAndSaysWhy();
    void theMenuEntryStandsAfterPaste();

private:
    void pasteWith(const QString& clipboard, Qt::KeyboardModifiers modifiers);
    QString hover();
    QMenu* openMenu();
};

// Qt gives a widget keyboard focus only in the active window, and pasteWith() asks for focus on
// the line.
void NumberPasteTest::init() {
    openWindow(Wait::Active);
}

void NumberPasteTest::cleanup() {
    QToolTip::hideText();
    // A failed QCOMPARE or QVERIFY leaves the test function at once and skips its menu->close(); a
    // popup left open would then reach into the next test.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    closeWindow();
}

// A paste over the whole line, as Ctrl+A then the paste key gives it.
void NumberPasteTest::pasteWith(const QString& clipboard, Qt::KeyboardModifiers modifiers) {
    QGuiApplication::clipboard()->setText(clipboard);
    text1()->setFocus();
    QTest::keyClick(text1(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text1(), Qt::Key_V, modifiers);
}

// sendEvent() returns only after the line has handled the event, so there is no hover delay to
// wait for. The result is empty when no tooltip is showing.
QString NumberPasteTest::hover() {
    const QPoint at(text1()->width() / 2, text1()->height() / 2);
    QHelpEvent event(QEvent::ToolTip, at, text1()->mapToGlobal(at));
    QApplication::sendEvent(text1(), &event);
    return QToolTip::text();
}

// Returns the menu still open, so the caller closes it. The result is null when no popup came up
// or the popup is not a QMenu, hence the check after each call.
QMenu* NumberPasteTest::openMenu() {
    const QPoint at(text1()->width() / 2, text1()->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, text1()->mapToGlobal(at));
    QApplication::sendEvent(text1(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void NumberPasteTest::ctrlVFiltersAndPasteNumberReads_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("filtered");  // the line after Ctrl+V, as the filter leaves it
    QTest::addColumn<QString>("read");      // the line after Ctrl+Shift+V

    // The filter drops x and F, which are not decimal digits; read as a literal, 1F is 1 × 16 + 15
    // = 31.
    QTest::newRow("0x1F") << "Dec"
                          << "0x1F"
                          << "01"
                          << "31";
    // B is a hex digit, so the filter keeps all five characters and only raises the case; the
    // literal's 0b means binary, and 101 is 5.
    QTest::newRow("0b101 in hex") << "Hex"
                                  << "0b101"
                                  << "0B101"
                                  << "5";
    // The filter makes the first comma the point and drops the second; the reader takes both as
    // grouping.
    QTest::newRow("commas") << "Dec"
                            << "1,234,567"
                            << "1.234567"
                            << "1234567";
    QTest::newRow("blanks") << "Dec"
                            << "1 000 000"
                            << "1000000"
                            << "1000000";
    // No character here is a decimal digit to the filter, subscripts included, so Ctrl+V empties
    // the line. Read whole it is 15 × 16 + 15 = 255.
    QTest::newRow("a subscript base") << "Dec"
                                      << "FF₁₆"
                                      << ""
                                      << "255";
    // Z stands for 35, so the value is 35 × 36 + 35 = 1295.
    QTest::newRow("B#") << "Dec"
                        << "36#ZZ"
                        << "36"
                        << "1295";
    // The filter keeps the first dot as the point and drops the later marks; the reader takes the
    // repeated dots as grouping and the comma as the point.
    QTest::newRow("dots and a comma") << "Dec"
                                      << "1.234.567,89"
                                      << "1.23456789"
                                      << "1234567.89";
    // The value is -31, shown as -11111 in the chosen base; the trailing newline does no harm
    // either way.
    QTest::newRow("a negative literal into binary") << "Bin"
                                                    << "-0x1F\n"
                                                    << "-01"
                                                    << "-11111";
    // Without a base mark the text is read in the chosen base, so nothing is converted. The next
    // row differs only in its mark.
    QTest::newRow("a fraction cut into hex") << "Hex"
                                             << "0.2"
                                             << "0.2"
                                             << "0.2";
    // Decimal 0.2 × 16 = 3.2 gives the digit 3 and leaves 0.2 again, so the hex digits repeat
    // without end and the expected text is a cut one.
    QTest::newRow("a decimal fraction into hex") << "Hex"
                                                 << "0.2₁₀"
                                                 << "0.2"
                                                 << "0.333333333333333";
}

void NumberPasteTest::ctrlVFiltersAndPasteNumberReads() {
    QFETCH(QString, base);
    QFETCH(QString, clipboard);
    QFETCH(QString, filtered);
    QFETCH(QString, read);
    // The base comes first: it decides which characters the filter lets through and in which base
    // the literal is shown.
    tap(form_, base);
    pasteWith(clipboard, Qt::ControlModifier);
    QCOMPARE(text1()->text(), filtered);
    // Created after the filtered paste, so only alerts from the paste that reads a number are
    // counted.
    QSignalSpy alerts(form_, &bazolit::Form1::alerted);
    pasteWith(clipboard, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text1()->text(), read);
    QCOMPARE(alerts.count(), 0);
    // The pasted number is the one being entered: a digit goes after it, "=" keeps it.
    tap(form_, "1");
    QCOMPARE(text1()->text(), read + "1");
}

void NumberPasteTest::anUnreadableLiteralChangesNothingAndSaysWhy() {
    tap(form_, "Hex");
    tap(form_, "1");
    tap(form_, "+");
    QSignalSpy alerts(form_, &bazolit::Form1::alerted);
    // G is no digit of base 16, so the whole literal is refused rather than read as far as 1F.
    pasteWith(QStringLiteral("0x1G"), Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text1()->text(), QStringLiteral("1"));
    QCOMPARE(alerts.count(), 1);
    const QString note = QStringLiteral("Not a number in base 16: 0x1G");
    QCOMPARE(QToolTip::text(), note);  // shown at once, without a hover
    // The hover text may run on with further lines; the reason has to be the first.
    QCOMPARE(hover().split(QLatin1Char('\n')).first(), note);
    // "=" is still 1 + 1: the pending operation and its operand are as they were.
    tap(form_, "=");
    QCOMPARE(text1()->text(), QStringLiteral("2"));
    QVERIFY(!hover().contains(note));  // the line has changed since
}

void NumberPasteTest::theMenuEntryStandsAfterPaste() {
    QGuiApplication::clipboard()->setText(QStringLiteral("36#ZZ"));
    QMenu* menu = openMenu();
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    qsizetype paste = -1;
    // Finds the position by object name, since the test is about which entry comes right after it.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("paste")) paste = i;
    }
    QVERIFY(paste >= 0 && paste + 1 < actions.size());
    QAction* entry = actions[paste + 1];
    QCOMPARE(entry->text(), QStringLiteral("Paste number"));
    QVERIFY(entry->isEnabled());
    entry->trigger();
    menu->close();
    QCOMPARE(text1()->text(), QStringLiteral("1295"));

    QGuiApplication::clipboard()->clear();
    // The menu is opened anew because the entry's state is checked against the clipboard as it now
    // stands, empty.
    menu = openMenu();
    QVERIFY(menu != nullptr);
    bool found = false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("pasteNumber")) continue;
        found = true;
        QVERIFY(!action->isEnabled());
    }
    // Without this the loop would pass unnoticed if the entry were missing from the menu.
    QVERIFY(found);
    menu->close();
}

int runNumberPasteTests(int argc, char** argv) {
    NumberPasteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_number_paste.moc"
