// Digit grouping in the main window: off when the window opens, turned on and off by Ctrl+G
// and the line's context menu, and drawn only: the text, the copy, the selection and the
// caret are those of the line without groups, in bases 2, 8, 10, 16 and 36, with fractions
// and signs. Where the gaps fall is read from where the caret stands on screen.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <memory>
#include <set>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

class DigitGroupingTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offAtStartAndToggledByCtrlGAndTheMenu();
    void groupsAreDrawnOnly_data();
    void groupsAreDrawnOnly();

private:
    bool groupingInMenu();
    // The caret's place on screen at every boundary of the line, from the start to the end,
    // as Home and Right put it there.
    QList<int> caretPlaces();
    // What copying all, selecting from the end to the start and a few steps from Home give.
    QStringList readBack();
};

void DigitGroupingTest::init() {
    openWindow(Wait::Active);
}

void DigitGroupingTest::cleanup() {
    closeWindow();
}

bool DigitGroupingTest::groupingInMenu() {
    std::unique_ptr<QMenu> menu(text1()->createContextMenu(nullptr));
    for (QAction* entry : menu->actions()) {
        if (entry->objectName() == QLatin1String("groupDigits")) return entry->isChecked();
    }
    qFatal("no \"Group digits\" in the menu");
}

QList<int> DigitGroupingTest::caretPlaces() {
    QList<int> places;
    QTest::keyClick(text1(), Qt::Key_Home);
    for (int i = 0; i <= text1()->text().size(); ++i) {
        places << text1()->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        QTest::keyClick(text1(), Qt::Key_Right);
    }
    return places;
}

QStringList DigitGroupingTest::readBack() {
    QStringList seen{text1()->text()};
    QTest::keyClick(text1(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text1(), Qt::Key_C, Qt::ControlModifier);
    seen << QGuiApplication::clipboard()->text();
    QTest::keyClick(text1(), Qt::Key_End);
    QTest::keyClick(text1(), Qt::Key_Home, Qt::ShiftModifier);
    seen << text1()->selectedText();
    QTest::keyClick(text1(), Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(text1(), Qt::Key_Right);
    seen << QString::number(text1()->cursorPosition());
    QTest::keyClick(text1(), Qt::Key_Right, Qt::ShiftModifier);
    seen << text1()->selectedText();
    return seen;
}

void DigitGroupingTest::offAtStartAndToggledByCtrlGAndTheMenu() {
    QVERIFY(!groupingInMenu());
    QTest::keyClick(text1(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(groupingInMenu());
    // From an option too: the shortcut is the window's.
    tap(form_, QStringLiteral("Hex"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(!groupingInMenu());
    std::unique_ptr<QMenu> menu(text1()->createContextMenu(nullptr));
    for (QAction* entry : menu->actions()) {
        if (entry->objectName() == QLatin1String("groupDigits")) entry->trigger();
    }
    QVERIFY(groupingInMenu());
}

void DigitGroupingTest::groupsAreDrawnOnly_data() {
    QTest::addColumn<QString>("base");  // an option's caption, or "36" from the list
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("grouped");  // a blank where a gap is drawn

    QTest::newRow("base 10, whole") << "Dec"
                                    << "1234567"
                                    << "1 234 567";
    QTest::newRow("base 10") << "Dec"
                             << "-1234567.12345"
                             << "-1 234 567.123 45";
    QTest::newRow("base 2") << "Bin"
                            << "-101101.1011011"
                            << "-10 1101.1011 011";
    QTest::newRow("base 8") << "Oct"
                            << "-1234567.7654"
                            << "-1 234 567.765 4";
    QTest::newRow("base 16") << "Hex"
                             << "-FFFFF.ABCDE"
                             << "-F FFFF.ABCD E";
    QTest::newRow("base 36") << "36"
                             << "-ZZZZ.Z9"
                             << "-Z ZZZ.Z9";
}

void DigitGroupingTest::groupsAreDrawnOnly() {
    QFETCH(QString, base);
    QFETCH(QString, typed);
    QFETCH(QString, grouped);

    if (base == QLatin1String("36")) {
        tap(form_, QStringLiteral("Other"));
        systems()->setFocus();
        QTest::keyClick(systems(), Qt::Key_End);
        QCOMPARE(systems()->currentText(), base);
    } else {
        tap(form_, base);
    }
    text1()->setFocus();
    QTest::keyClick(text1(), Qt::Key_Delete);  // CE: an empty line, where "-" is typed
    QTest::keyClicks(text1(), typed);
    QCOMPARE(text1()->text(), typed);

    const QList<int> plain = caretPlaces();
    const QStringList plainBack = readBack();
    QTest::keyClick(text1(), Qt::Key_G, Qt::ControlModifier);
    const QList<int> spaced = caretPlaces();
    QCOMPARE(readBack(), plainBack);
    QCOMPARE(text1()->text(), typed);

    // The boundaries with a gap: the character after it starts a group.
    std::set<int> gaps;
    int characters = 0;
    for (const QChar c : grouped) {
        if (c == QLatin1Char(' ')) {
            gaps.insert(characters);
        } else {
            ++characters;
        }
    }
    for (int i = 0; i < typed.size(); ++i) {
        // The width of character i's cell, with its gap if it has one, against without.
        const int wider = (spaced[i + 1] - spaced[i]) - (plain[i + 1] - plain[i]);
        if (gaps.count(i)) {
            QVERIFY2(wider >= 2, qPrintable(QStringLiteral("no gap before %1").arg(i)));
        } else {
            QVERIFY2(qAbs(wider) <= 1, qPrintable(QStringLiteral("a gap before %1").arg(i)));
        }
    }
}

int runDigitGroupingTests(int argc, char** argv) {
    DigitGroupingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_digit_grouping.moc"
