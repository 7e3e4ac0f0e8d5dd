// The hostile-text table in the real display line: pasted with Ctrl+V, typed key by key,
// committed by an input method; and what only a text box can be given: lone UTF-16
// surrogates, a composition that is never committed, an edit inside a selection, undo.
// Whatever arrives, the line shows only what the base allows, with the caret at the end.

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTest>

#include "hostile_texts.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "window_support.hpp"

namespace bazolit::robustness {

class HostileWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pastedTexts_data();
    void pastedTexts();
    void millionCharacterPastes_data();
    void millionCharacterPastes();
    void typedTexts_data();
    void typedTexts();
    void loneSurrogates_data();
    void loneSurrogates();
    void inputMethodCommits_data();
    void inputMethodCommits();
    void uncommittedCompositionLeavesTheLine();
    void typingOverASelection();
    void undoAfterAFilteredPaste();

private:
    void expectLine(const QString& expected) const;
};

void HostileWindowTest::init() {
    openWindow();
}

void HostileWindowTest::cleanup() {
    closeWindow();
}

void HostileWindowTest::expectLine(const QString& expected) const {
    const QString shown = controls_->text1->text();
    // QCOMPARE would print a million characters.
    QVERIFY2(shown == expected,
             qPrintable(QStringLiteral("shown \"%1\" (%2 characters), expected \"%3\"")
                            .arg(shown.left(60))
                            .arg(shown.size())
                            .arg(expected.left(60))));
    QCOMPARE(controls_->text1->cursorPosition(), shown.size());
}

void HostileWindowTest::pastedTexts_data() {
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Invalid UTF-8 reaches the line as U+FFFD, which goes like any other foreign character.
    for (const HostileText& row : shortTexts()) {
        QTest::newRow(row.name.c_str())
            << row.base << fromUtf8Text(row.text) << fromUtf8Text(row.expected);
    }
}

void HostileWindowTest::pastedTexts() {
    QFETCH(int, base);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    controls_->chooseBase(base);
    QCOMPARE(controls_->shownBase(), base);
    controls_->pasteOver(text);
    expectLine(expected);
}

void HostileWindowTest::millionCharacterPastes_data() {
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (const HostileText& row : hugeTexts()) {
        QTest::newRow(row.name.c_str())
            << row.base << fromUtf8Text(row.text) << fromUtf8Text(row.expected);
    }
}

void HostileWindowTest::millionCharacterPastes() {
    QFETCH(int, base);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    controls_->chooseBase(base);
    QElapsedTimer clock;
    clock.start();
    controls_->pasteOver(text);
    const qint64 ms = clock.elapsed();
    expectLine(expected);
    qInfo("pasted and filtered in %lld ms", static_cast<long long>(ms));
}

void HostileWindowTest::typedTexts_data() {
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Typed key by key the filter runs after every key, so a "-" that becomes the first
    // character once a blank before it is gone stays, where a paste of the same text drops it.
    QTest::newRow("blank, minus, digit") << 10 << " -5"
                                         << "-5";
    QTest::newRow("digit, minus") << 10 << "5-"
                                  << "5";
    QTest::newRow("small hex letters") << 16 << "abc,f"
                                       << "ABC.F";
    QTest::newRow("sharp s, dotless i, long s") << 36 << "ßıſ"
                                                << "";
    QTest::newRow("letters among case traps") << 36 << "sßiıſs"
                                              << "SIS";
    QTest::newRow("Arabic-Indic and full-width digits") << 10 << "٣１7"
                                                        << "7";
    QTest::newRow("combining mark after a digit") << 10 << "1\u0301"
                                                  << "1";
    QTest::newRow("direction marks") << 10 << "\u200F1\u202E2"
                                     << "12";
    QTest::newRow("emoji between digits") << 8 << "1😀2"
                                          << "12";
    QTest::newRow("minus sign, full-width hyphen") << 10 << "\u2212\uFF0D4"
                                                   << "4";
    QTest::newRow("ideographic and full-width points") << 10 << "1\u3002\uFF0E2"
                                                       << "12";
}

void HostileWindowTest::typedTexts() {
    QFETCH(int, base);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    controls_->chooseBase(base);
    controls_->clickKeypad(13);  // CE
    controls_->type(typed);
    expectLine(expected);
}

void HostileWindowTest::loneSurrogates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QChar high(0xD835);
    const QChar low(0xDFCF);
    QTest::newRow("a lone high surrogate") << QString(high) << "";
    QTest::newRow("a lone low surrogate") << QString(low) << "";
    QTest::newRow("high surrogate between digits") << "1" + QString(high) + "2"
                                                   << "12";
    QTest::newRow("low surrogate between digits") << "3" + QString(low) + "4"
                                                  << "34";
    QTest::newRow("low before high") << "5" + QString(low) + QString(high) + "6"
                                     << "56";
    QTest::newRow("a high surrogate before a digit") << QString(high) + "7"
                                                     << "7";
    QTest::newRow("a valid pair, mathematical bold 1") << QString(high) + QString(low) << "";
    QTest::newRow("minus, then a lone surrogate") << "-" + QString(low) + "8"
                                                  << "-8";
}

void HostileWindowTest::loneSurrogates() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    controls_->pasteOver(text);
    expectLine(expected);
    controls_->clickKeypad(13);  // CE
    controls_->type(text);
    expectLine(expected);
}

void HostileWindowTest::inputMethodCommits_data() {
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");  // after "1" on the line
    QTest::newRow("Arabic-Indic digits") << 10 << "١٢٣"
                                         << "1";
    QTest::newRow("full-width digits") << 10 << "１２"
                                       << "1";
    QTest::newRow("ASCII digits and a comma") << 10 << "2,5"
                                              << "12.5";
    QTest::newRow("small letters") << 16 << "ab"
                                   << "1AB";
    QTest::newRow("long s and sharp s") << 36 << "ſß"
                                        << "1";
    QTest::newRow("a syllable with a digit") << 10 << "가3"
                                             << "13";
}

void HostileWindowTest::inputMethodCommits() {
    QFETCH(int, base);
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    controls_->chooseBase(base);
    controls_->pasteOver(QStringLiteral("1"));
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(controls_->text1, &event);
    expectLine(expected);
}

void HostileWindowTest::uncommittedCompositionLeavesTheLine() {
    controls_->pasteOver(QStringLiteral("42"));
    // A composition in progress is shown by the line edit but is not its text.
    QInputMethodEvent composing(QStringLiteral("١٢x"), {});
    QApplication::sendEvent(controls_->text1, &composing);
    QCOMPARE(controls_->text1->text(), QStringLiteral("42"));
    QInputMethodEvent abandoned;
    QApplication::sendEvent(controls_->text1, &abandoned);
    expectLine(QStringLiteral("42"));
}

void HostileWindowTest::typingOverASelection() {
    controls_->pasteOver(QStringLiteral("123"));
    // The "2" selected by the keyboard and typed over with an "x": "1x3" is filtered to "13".
    keyClick(controls_->text1, Qt::Key_Left);
    keyClick(controls_->text1, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(controls_->text1->selectedText(), QStringLiteral("2"));
    controls_->type(QStringLiteral("x"));
    expectLine(QStringLiteral("13"));
    // Home, then a minus: on a line with a number it is the subtraction key, which keeps the
    // number as its first operand and leaves it on the line.
    keyClick(controls_->text1, Qt::Key_Home);
    controls_->type(QStringLiteral("-"));
    expectLine(QStringLiteral("13"));
}

void HostileWindowTest::undoAfterAFilteredPaste() {
    controls_->pasteOver(QStringLiteral("1x2ſ3"));
    expectLine(QStringLiteral("123"));
    // Whatever undo and redo bring back, the filter sees it.
    for (const auto& keys : {QKeySequence::Undo, QKeySequence::Undo, QKeySequence::Redo}) {
        const QKeySequence sequence(keys);
        QTest::keySequence(controls_->text1, sequence);
        QVERIFY2(isNumeralOf(controls_->text1->text(), 10), qPrintable(controls_->text1->text()));
    }
}

}  // namespace bazolit::robustness

int main(int argc, char** argv) {
    return bazolit::robustness::runWindowTest<bazolit::robustness::HostileWindowTest>(argc, argv);
}

#include "window_hostile_test.moc"
