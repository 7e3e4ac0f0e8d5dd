// The display line's number in the other bases, as a user gets it: the tooltip on the line,
// and the copy entries of its context menu.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

// Enters a number by tapping keys, then asks the line for its other bases with a help event or a
// context-menu event. The expected values sit in the _data() tables, and the test functions only
// replay them. Both functions note the line's text before asking and compare it afterwards, so a
// conversion that leaked into the entry would fail.
class NumberTipTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tooltip_data();
    void tooltip();
    void copyEntries_data();
    void copyEntries();

private:
    QWidget* line() const { return text1(); }
    void tapAll(const QString& keys);
    QString hover();
};

void NumberTipTest::init() {
    openWindow();
}

void NumberTipTest::cleanup() {
    QToolTip::hideText();
    closeWindow();
}

// Splitting at blanks keeps captions of several letters whole: "1 2 . 5 sign" makes five taps, the
// last one on "sign".
void NumberTipTest::tapAll(const QString& keys) {
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) tap(form_, key);
}

QString NumberTipTest::hover() {
    const QPoint at(line()->width() / 2, line()->height() / 2);
    QHelpEvent event(QEvent::ToolTip, at, line()->mapToGlobal(at));
    QApplication::sendEvent(line(), &event);
    return QToolTip::text();
}

void NumberTipTest::tooltip_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("lines");

    // In octal, 3 × 64 + 7 × 8 + 7 = 255. The word's top bit is set, so its signed reading differs
    // and is added.
    QTest::newRow("a whole number")
        << "2 5 5"
        << QStringList{"Hex: FF", "Dec: 255", "Oct: 377", "Bin: 11111111",
                       "8-bit: FF = 11111111, signed −1"};
    // The half is 8/16, 4/8 and 1/2, hence .8, .4 and .1. A fraction has no machine word, so that
    // line is absent.
    QTest::newRow("a negative fraction")
        << "1 2 . 5 sign" << QStringList{"Hex: -C.8", "Dec: -12.5", "Oct: -14.4", "Bin: -1100.1"};
    // The other bases convert the cut decimal on the line, not 1/3 itself: one third in hex would
    // be 5s throughout, while this text ends in 4652.
    QTest::newRow("a cut quotient says so")
        << "1 / 3 ="
        << QStringList{"Hex: 0.555555555554652", "Dec: 0.33333333333333", "Oct: 0.252525252525252",
                       "Bin: 0.01010101010101", "Quotient cut: further digits dropped"};
    // The digit after "=" starts a new number, so the note about the quotient goes and the word
    // line appears.
    QTest::newRow("a quotient edited since is not cut")
        << "1 / 3 = 5"
        << QStringList{"Hex: 5", "Dec: 5", "Oct: 5", "Bin: 101", "8-bit: 05 = 00000101"};
    // The extra line stands between Bin and the word, and names base 10, which the list has
    // selected here. The word 05 reads the same signed or unsigned, so no second reading follows.
    QTest::newRow("with Other chosen, its base too")
        << "7 Other" << QStringList{"Hex: 7",   "Dec: 7",     "Oct: 7",
                                    "Bin: 111", "Base 10: 7", "8-bit: 07 = 00000111"};
    // In two's complement -1 is 256 - 1 = 255, all eight bits set.
    QTest::newRow("a negative number's word")
        << "1 sign"
        << QStringList{"Hex: -1", "Dec: -1", "Oct: -1", "Bin: -1",
                       "8-bit: FF = 11111111, unsigned 255"};
}

void NumberTipTest::tooltip() {
    QFETCH(QString, keys);
    QFETCH(QStringList, lines);
    tapAll(keys);
    const QString shown = text1()->text();
    // Compared as one joined text, so a missing, extra or misplaced line fails too.
    QCOMPARE(hover(), lines.join(QLatin1Char('\n')));
    QCOMPARE(text1()->text(), shown);  // hovering changes nothing
}

void NumberTipTest::copyEntries_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("copied");

    QTest::newRow("Hex") << "2 5 5"
                         << "Copy as Hex"
                         << "FF";
    // Tapping Hex turns the line into FF first, so the copy has to convert back.
    QTest::newRow("Dec from Hex") << "2 5 5 Hex"
                                  << "Copy as Dec"
                                  << "255";
    QTest::newRow("Oct") << "1 2 . 5 sign"
                         << "Copy as Oct"
                         << "-14.4";
    // The whole text, however long: 2^64 - 1 has 64 binary digits, 2^70 - 1 seventy.
    QTest::newRow("Bin, long") << "1 1 8 0 5 9 1 6 2 0 7 1 7 4 1 1 3 0 3 4 2 3"
                               << "Copy as Bin" << QString(70, QLatin1Char('1'));
    QTest::newRow("0x") << "2 5 5"
                        << "Copy as 0x…"
                        << "0xFF";
    // The sign goes before the prefix, not between the prefix and the digits.
    QTest::newRow("-0o") << "1 2 . 5 sign"
                         << "Copy as 0o…"
                         << "-0o14.4";
    QTest::newRow("0b from Hex") << "5 Hex"
                                 << "Copy as 0b…"
                                 << "0b101";
    // 255 fits eight bits as an unsigned number, so the word does not widen to sixteen.
    QTest::newRow("the word of 255") << "2 5 5"
                                     << "Copy as 8-bit word: 0xFF"
                                     << "0xFF";
    // -129 is below -128, the least signed 8-bit value, so the word takes 16 bits: 65536 - 129 =
    // 65407 = 0xFF7F.
    QTest::newRow("the word of -129") << "1 2 9 sign"
                                      << "Copy as 16-bit word: 0xFF7F"
                                      << "0xFF7F";
}

void NumberTipTest::copyEntries() {
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(QString, copied);
    tapAll(keys);
    const QString shown = text1()->text();
    // Emptied so that the text compared at the end can only come from the triggered entry, not
    // from an earlier row.
    QGuiApplication::clipboard()->clear();
    const QPoint at(line()->width() / 2, line()->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, line()->mapToGlobal(at));
    QApplication::sendEvent(line(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QStringList entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("Copy as"))) entries << action->text();
        // The full caption has to match, so for the word entries this checks the width and the
        // value shown in the menu as well. It stays null when no entry matches.
        if (action->text() == entry) chosen = action;
    }
    const QStringList always{"Copy as Hex", "Copy as Dec", "Copy as Oct", "Copy as Bin",
                             "Copy as 0x…", "Copy as 0o…", "Copy as 0b…"};
    // The seven fixed entries come first and in this order, whatever the number.
    QCOMPARE(entries.mid(0, always.size()), always);
    // Then at most the machine word's entry, for an integer that fits 64 bits.
    QVERIFY(entries.size() <= always.size() + 1);
    // Runs at most once after the check above, and not at all for a fraction such as -12.5.
    for (const QString& extra : entries.mid(always.size()))
        QVERIFY(extra.contains("-bit word: 0x"));
    QVERIFY(chosen != nullptr);
    chosen->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(text1()->text(), shown);
}

int runNumberTipTests(int argc, char** argv) {
    NumberTipTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_number_tip.moc"
