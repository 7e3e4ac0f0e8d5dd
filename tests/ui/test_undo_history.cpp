// Undo, redo and the history of results in the real window: the keys and the menu entries,
// what an undo puts back on the screen (line, options, list, digit keys), the History tool
// window with its entries, their words for a screen reader, reuse, copy and clear.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "display/results_history.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/history_window.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

class UndoHistoryTest : public WindowTest {
    Q_OBJECT

private slots:
    void init() { openWindow(Wait::Active); }
    void cleanup();

    void keysUndoAndRedoWholeSteps();
    void undoPutsBackTheSelectorAndTheDigitKeys();
    void undoOfCOnALongPasteAndOfATypingRun();
    void pastesUndoAsOneStep();
    void menuEntriesActWhenTheyCan();
    void historyListsEveryEvaluationInWords();
    void entryGoesIntoTheLineInTheCurrentBase();
    void entryCopiesAndClears();
    void longOperandsAndCutQuotientsAreShortenedAndMarked();

private:
    void undoKey() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }
    void redoKey(Qt::Key key = Qt::Key_Z) {
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QString line() const { return text1()->text(); }
    QRadioButton* option(const char* caption) const;
    bazolit::HistoryWindow* history() const;
    QAction* menuEntry(QMenu* menu, const char* name) const;
    void activateMain() {
        form_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form_);
        text1()->setFocus();
    }
};

void UndoHistoryTest::cleanup() {
    closeWindow();
}

QRadioButton* UndoHistoryTest::option(const char* caption) const {
    for (QRadioButton* button : form_->findChildren<QRadioButton*>()) {
        if (button->text() == QLatin1String(caption)) return button;
    }
    return nullptr;
}

bazolit::HistoryWindow* UndoHistoryTest::history() const {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<bazolit::HistoryWindow*>(top)) return window;
    }
    return nullptr;
}

QAction* UndoHistoryTest::menuEntry(QMenu* menu, const char* name) const {
    return menu->findChild<QAction*>(QLatin1String(name));
}

void UndoHistoryTest::keysUndoAndRedoWholeSteps() {
    for (const char* key : {"1", "2", "+", "3", "="}) tap(form_, QLatin1String(key));
    QCOMPARE(line(), QStringLiteral("15"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("3"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("12"));  // before the digit 3: "+" had shown 12
    redoKey();
    QCOMPARE(line(), QStringLiteral("3"));
    redoKey(Qt::Key_Y);
    QCOMPARE(line(), QStringLiteral("15"));
    undoKey();
    // The state as it was before "=": the next "=" evaluates 12 + 3 again.
    QCOMPARE(tap(form_, QStringLiteral("=")), QStringLiteral("15"));
    QCOMPARE(tap(form_, QStringLiteral("=")), QStringLiteral("18"));
}

void UndoHistoryTest::undoPutsBackTheSelectorAndTheDigitKeys() {
    // The key 7 as a user sees it: light blue while base 7 and up have its digit, black else.
    const auto key7 = [this] {
        return colourAt(frame("frmNum"), ovalCentre(keypadKey(7).x(), keypadKey(7).y()));
    };
    tap(form_, QStringLiteral("5"));
    systems()->setCurrentIndex(3);  // the entry "5", for "Other" to take
    tap(form_, QStringLiteral("Other"));
    QCOMPARE(line(), QStringLiteral("10"));
    QVERIFY(systems()->isEnabled());
    QCOMPARE(key7(), kBlack);
    undoKey();
    QCOMPARE(line(), QStringLiteral("5"));
    QVERIFY(option("Dec")->isChecked());
    QVERIFY(!systems()->isEnabled());
    QCOMPARE(key7(), kLightBlue);
    redoKey();
    QCOMPARE(line(), QStringLiteral("10"));
    QVERIFY(option("Other")->isChecked());
    QCOMPARE(systems()->currentText(), QStringLiteral("5"));
    QCOMPARE(key7(), kBlack);
}

void UndoHistoryTest::undoOfCOnALongPasteAndOfATypingRun() {
    const QString digits(100'000, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(digits);
    text1()->setFocus();
    QTest::keyClick(text1(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line(), digits);
    const char* shown = text1()->utf8Text().data();
    tap(form_, QStringLiteral("C"));
    QCOMPARE(line(), QString());
    text1()->setFocus();
    undoKey();
    QCOMPARE(line(), digits);
    QCOMPARE(text1()->utf8Text().data(), shown);  // the very text, not a copy
    undoKey();                                    // the paste
    QCOMPARE(line(), QStringLiteral("0"));

    // The selection came back with the line: the typing replaces it.
    QTest::keyClicks(text1(), QStringLiteral("123"));
    QCOMPARE(line(), QStringLiteral("123"));
    QTest::keyClick(text1(), Qt::Key_Home);  // a caret move ends the run
    QTest::keyClicks(text1(), QStringLiteral("4"));
    QCOMPARE(line(), QStringLiteral("4123"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("123"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("0"));
}

void UndoHistoryTest::pastesUndoAsOneStep() {
    tap(form_, QStringLiteral("1"));
    tap(form_, QStringLiteral("2"));
    text1()->setFocus();
    // "Paste number": its edit and filter are one step.
    QGuiApplication::clipboard()->setText(QStringLiteral("0x1F"));
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(line(), QStringLiteral("31"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("12"));
    // A paste right after an operator typed on the keyboard starts the new number; what the
    // keyboard does to the line for it goes back with the paste.
    QTest::keyClick(text1(), Qt::Key_Plus);
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line(), QStringLiteral("5"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("12"));
    QCOMPARE(tap(form_, QStringLiteral("7")), QStringLiteral("7"));  // still a new number
}

void UndoHistoryTest::menuEntriesActWhenTheyCan() {
    std::unique_ptr<QMenu> menu(text1()->createContextMenu(nullptr));
    QVERIFY(!menuEntry(menu.get(), "undo")->isEnabled());
    QVERIFY(!menuEntry(menu.get(), "redo")->isEnabled());
    QCOMPARE(menu->actions().first(), menuEntry(menu.get(), "undo"));

    tap(form_, QStringLiteral("7"));
    menu.reset(text1()->createContextMenu(nullptr));
    QVERIFY(menuEntry(menu.get(), "undo")->isEnabled());
    menuEntry(menu.get(), "undo")->trigger();
    QCOMPARE(line(), QStringLiteral("0"));
    menu.reset(text1()->createContextMenu(nullptr));
    QVERIFY(!menuEntry(menu.get(), "undo")->isEnabled());
    QVERIFY(menuEntry(menu.get(), "redo")->isEnabled());
    menuEntry(menu.get(), "redo")->trigger();
    QCOMPARE(line(), QStringLiteral("7"));
}

void UndoHistoryTest::historyListsEveryEvaluationInWords() {
    for (const char* key : {"1", "2", "+", "3", "=", "="}) tap(form_, QLatin1String(key));
    QVERIFY(history() != nullptr);
    QVERIFY(!history()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(history()->isVisible());
    QVERIFY(history()->windowFlags() & Qt::Tool);
    QVERIFY(!history()->isModal());
    QVERIFY(QTest::qWaitForWindowActive(history()));
    QListWidget* list = history()->list();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("12₁₀ + 3₁₀ = 15₁₀"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("15₁₀ + 3₁₀ = 18₁₀"));
    QCOMPARE(list->currentRow(), 1);  // the newest, at the bottom

    // A screen reader reads the rows in words.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table != nullptr);
    bool found = false;
    for (int i = 0; i < table->childCount(); ++i) {
        found = found || table->child(i)->text(QAccessible::Name) ==
                             QStringLiteral("12, base 10, plus 3, base 10, equals 15, base 10");
    }
    QVERIFY(found);

    // A new evaluation comes in while the window is open.
    tap(form_, QStringLiteral("="));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentRow(), 2);
    // Escape closes it, and so does Ctrl+H, in the window and from the main window.
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!history()->isVisible());
    activateMain();
    QTest::keyClick(text1(), Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!history()->isVisible());
    activateMain();
    QTest::keyClick(text1(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(history()->isVisible());
    QTest::keyClick(text1(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!history()->isVisible());
}

void UndoHistoryTest::entryGoesIntoTheLineInTheCurrentBase() {
    for (const char* key : {"2", "5", "+", "1", "=", "C", "Hex"}) tap(form_, QLatin1String(key));
    QCOMPARE(line(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowActive(history()));
    QListWidget* list = history()->list();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(line(), QStringLiteral("1A"));  // 26, converted as a switch to Hex converts
    activateMain();
    // A new number: the next digit key replaces it, and the step undoes as one.
    QCOMPARE(tap(form_, QStringLiteral("7")), QStringLiteral("7"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("1A"));
    undoKey();
    QCOMPARE(line(), QStringLiteral("0"));
    // A double click does the same.
    const QRect row = list->visualItemRect(list->item(0));
    // A double click as the platform sends it: a click, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(line(), QStringLiteral("0"));  // a single click only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(line(), QStringLiteral("1A"));
}

void UndoHistoryTest::entryCopiesAndClears() {
    for (const char* key : {"9", "*", "9", "="}) tap(form_, QLatin1String(key));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowActive(history()));
    QListWidget* list = history()->list();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("81"));

    std::unique_ptr<QMenu> menu(history()->createEntryMenu(0));
    menuEntry(menu.get(), "copyEntry")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9₁₀ × 9₁₀ = 81₁₀"));
    menuEntry(menu.get(), "clearHistory")->trigger();
    QCOMPARE(list->count(), 0);
    menu.reset(history()->createEntryMenu(-1));
    QVERIFY(!menuEntry(menu.get(), "copyResult")->isEnabled());
    QVERIFY(!menuEntry(menu.get(), "clearHistory")->isEnabled());
}

void UndoHistoryTest::longOperandsAndCutQuotientsAreShortenedAndMarked() {
    bazolit::ResultsHistory results;
    const std::string longOperand = std::string(40, '1') + std::string(60, '2');
    results.add({longOperand, "16", bazolit::Operation::Division, "3", "10", "0.33", "10", true});
    const bazolit::HistoryEntry& entry = results.entries().front();
    const QString shortened =
        QString::fromStdString(std::string(30, '1') + "…" + std::string(30, '2') + " (100 digits)");
    QCOMPARE(bazolit::entryText(entry),
             shortened + QStringLiteral("₁₆ ÷ 3₁₀ = 0.33₁₀\nQuotient cut: further digits dropped"));
    QCOMPARE(bazolit::spokenEntry(entry),
             shortened + QStringLiteral(", base 16, divided by 3, base 10, equals 0.33, base 10, "
                                        "Quotient cut: further digits dropped"));
    QCOMPARE(bazolit::fullEntryText(entry),
             QString::fromStdString(longOperand) + QStringLiteral("₁₆ ÷ 3₁₀ = 0.33₁₀"));
}

int runUndoHistoryTests(int argc, char** argv) {
    UndoHistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_undo_history.moc"
