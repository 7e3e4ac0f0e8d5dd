// The display line on its own, driven with keys, the mouse, the clipboard, the context menu,
// an input method and an assistive technology, read back as a user would read it: the text,
// the caret, the selection, the pixels. Long lines are read the same way.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "ui/display_line.hpp"

using bazolit::DisplayLine;

namespace {

// Width and height of the line in the main window, in pixels.
constexpr int kWidth = 329;
constexpr int kHeight = 25;

// One key of a script: "type:xyz" types each character; otherwise a key with modifiers,
// "Shift+Left", "Ctrl+A", "Home", "Backspace".
void press(QWidget* widget, const QString& step) {
    // The prefix is five characters long, hence mid(5). Each character after it is a key click of
    // its own, so "type:45" reaches the line as two separate edits.
    if (step.startsWith(QLatin1String("type:"))) {
        QTest::keyClicks(widget, step.mid(5));
        return;
    }
    // Only the first combination of the parsed sequence is sent, so a step holds one key with its
    // modifiers. Two keys in a row are two steps of the script.
    const QKeySequence sequence(step);
    const QKeyCombination combination = sequence[0];
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
}

// The line's pixels as they are painted now.
QImage pixels(DisplayLine* line) {
    // Callers compare these images with each other and read single colours from them, so they are
    // all brought to one format without transparency.
    return line->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Ends the program, naming what it waited for, when a call has not returned within its bound:
// a call that never returns (a screen reader's question once did) fails the test with its
// name instead of leaving it to the test's time limit.
class Watchdog {
public:
    // The thread starts in the body, when the mutex, the condition and the flag are already built,
    // because it uses them at once. The name is taken by value, so it lasts as long as the
    // watchdog whatever the caller passed.
    Watchdog(QByteArray what, std::chrono::seconds bound) : what_(std::move(what)) {
        thread_ = std::thread([this, bound] {
            std::unique_lock<std::mutex> lock(mutex_);
            // wait_for gives back the predicate's last value, so the branch is entered only if the
            // bound has passed with disarmed_ still false. The predicate is also checked before
            // the first sleep, so a call that returns before this thread gets going is not missed,
            // and a spurious wake-up just waits on.
            if (!done_.wait_for(lock, bound, [this] { return disarmed_; })) {
                std::fprintf(stderr, "FAIL: %s did not return\n", what_.constData());
                // The watched thread may be stuck inside the call and unable to report anything,
                // so the whole process is ended from here.
                std::abort();
            }
        });
    }
    // Disarming takes three steps in order: set the flag under the mutex, wake the waiter, join
    // it. The inner block gives the mutex back before join(), because the waiter must take it
    // again to leave wait_for and would otherwise block the join for good. Without the join,
    // destroying a running std::thread would end the program.
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            disarmed_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    QByteArray what_;
    std::mutex mutex_;
    std::condition_variable done_;
    // Written and read only under mutex_. It is what tells a call that returned in time from one
    // that ran out of time.
    bool disarmed_ = false;
    std::thread thread_;
};

// A numeral of ten million digits, the longest a test here reads.
QString tenMillionDigits() {
    QString digits(10'000'000, QLatin1Char('0'));
    // Multiplying by 7 runs through all ten digits in each block of ten (0741852963), and i / 10
    // moves the next block on by one (1852963074). Neighbours therefore always differ, so an
    // answer taken one place off holds another digit. The pattern repeats after a hundred digits.
    for (qsizetype i = 0; i < digits.size(); ++i)
        digits[i] = QLatin1Char('0' + (i * 7 + i / 10) % 10);
    return digits;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of those with a
// _data() partner, so every row starts from a new line with no text, handlers or limit left over
// from the row before.
class DisplayLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editing_data();
    void editing();
    void editsPastTheLimitAreRefused_data();
    void editsPastTheLimitAreRefused();
    void pasteIsAnnouncedWhenItCanGoIn_data();
    void pasteIsAnnouncedWhenItCanGoIn();
    void programWritesAreSilentAndPutTheCaretAtTheEnd();
    void revertEditUndoesTheEditUnderWay();
    void mouse_data();
    void mouse();
    void middleClickPastesAtTheEnd();
    void dragBeyondTheEdgeScrolls();
    void droppedTextGoesInWhereItIsDropped();
    void contextMenu_data();
    void contextMenu();
    void contextMenuTakesFurtherEntries();
    void toolTipIsAskedForWhenItShows();
    void inputMethodCommitsEdit();
    void accessibleAsAnEditableTextNamedDisplay();
    void accessibleTextByBoundary_data();
    void accessibleTextByBoundary();
    void shortTextIsRightAligned();
    void longLineShowsItsEndsAsShortLinesDo();
    void longLineIsGroupedFromItsPoint();
    void paletteBaseIsTheBackground();

private:
    // This is the program's way of writing: it puts the caret at the end and emits no edited().
    // The scripts of the tests count on both, as their first key acts from the end of the text.
    void setLine(const QString& text) { line_->setText(text); }

    // Parent and owner of line_; deleting it deletes the line too.
    QWidget* host_ = nullptr;
    DisplayLine* line_ = nullptr;
};

// Builds a fresh line inside a shown window. The window must be on screen before the test goes on,
// as the tests read pixels, caret places and focus from it.
void DisplayLineTest::init() {
    host_ = new QWidget;
    host_->resize(kWidth + 20, kHeight + 20);
    line_ = new DisplayLine(host_);
    line_->setGeometry(10, 10, kWidth, kHeight);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_));
    line_->setFocus();
    // The clipboard belongs to the whole application and outlives the line, so the text of an
    // earlier row would still be there. Rows that expect it to be empty after their script depend
    // on this.
    QGuiApplication::clipboard()->clear();
}

// Only the host is deleted, since the line is its child. Both pointers are cleared so that nothing
// stale is left until the next init().
void DisplayLineTest::cleanup() {
    delete host_;
    host_ = nullptr;
    line_ = nullptr;
}

void DisplayLineTest::editing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");  // its text before the script
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboardAfter");
    // Counts edited() signals, not steps. Each typed character is one, a paste or a cut is one
    // whatever its length, and moving, selecting, copying or a Backspace with nothing before it is
    // none.
    QTest::addColumn<int>("edits");

    // A default QString compares equal to an empty one, so this stands for no clipboard text
    // before, no selection and no clipboard text after.
    const QString none;
    QTest::newRow("typing at the end")
        << "123" << none << QStringList{"type:45"} << "12345" << 5 << none << none << 2;
    // From caret 3, two steps left give 1; the 9 goes between "1" and "23", and the caret ends
    // behind it at 2.
    QTest::newRow("typing after Left") << "123" << none << QStringList{"Left", "Left", "type:9"}
                                       << "1923" << 2 << none << none << 1;
    QTest::newRow("Home and End") << "123" << none << QStringList{"Home", "type:0", "End", "type:4"}
                                  << "01234" << 5 << none << none << 2;
    // The caret is the moving end of the selection: the anchor stays at 3 while the caret goes to
    // 1, which selects "23".
    QTest::newRow("Shift+Left selects") << "123" << none << QStringList{"Shift+Left", "Shift+Left"}
                                        << "123" << 1 << "23" << none << 0;
    QTest::newRow("Shift+Home selects to the start")
        << "12345" << none << QStringList{"Left", "Shift+Home"} << "12345" << 0 << "1234" << none
        << 0;
    QTest::newRow("Shift+End selects to the end")
        << "12345" << none << QStringList{"Home", "Right", "Shift+End"} << "12345" << 5 << "2345"
        << none << 0;
    // Two Shift+Left select "45" with the caret at 3. A plain Left then drops the selection and
    // stays at its start, 3, so the 7 gives "123745". Had it also moved one step on, the result
    // would be "127345".
    QTest::newRow("Left ends a selection at its start")
        << "12345" << none << QStringList{"Shift+Left", "Shift+Left", "Left", "type:7"} << "123745"
        << 4 << none << none << 1;
    QTest::newRow("Ctrl+A and typing replaces all")
        << "123" << none << QStringList{"Ctrl+A", "type:7"} << "7" << 1 << none << none << 1;
    QTest::newRow("Backspace before the caret")
        << "123" << none << QStringList{"Left", "Backspace"} << "13" << 1 << none << none << 1;
    QTest::newRow("Delete after the caret")
        << "123" << none << QStringList{"Home", "Delete"} << "23" << 0 << none << none << 1;
    QTest::newRow("Backspace takes the selection")
        << "12345" << none << QStringList{"Shift+Left", "Shift+Left", "Backspace"} << "123" << 3
        << none << none << 1;
    QTest::newRow("Backspace at the start does nothing")
        << "12" << none << QStringList{"Home", "Backspace"} << "12" << 0 << none << none << 0;
    QTest::newRow("Ctrl+X cuts") << "12345" << none
                                 << QStringList{"Shift+Left", "Shift+Left", "Ctrl+X"} << "123" << 3
                                 << none << "45" << 1;
    QTest::newRow("Ctrl+C copies")
        << "12345" << none << QStringList{"Ctrl+A", "Ctrl+C"} << "12345" << 5 << "12345"
        << "12345" << 0;
    // Replacing a selection is one edit, not a removal followed by an insertion: "5" goes, "99"
    // comes in, and edited() is counted once.
    QTest::newRow("Ctrl+V pastes over the selection")
        << "12345"
        << "99" << QStringList{"Shift+Left", "Ctrl+V"} << "123499" << 6 << none << "99" << 1;
    QTest::newRow("Ctrl+V with an empty clipboard")
        << "12" << none << QStringList{"Ctrl+V"} << "12" << 2 << none << none << 0;
    // The jump from 5 passes over the decimal point and stops behind the sign, at 1: point and
    // fraction belong to the numeral, the minus does not. The 0 typed there gives "-012.5" with
    // the caret at 2.
    QTest::newRow("Ctrl+Left to the start of a numeral")
        << "-12.5" << none << QStringList{"Ctrl+Left", "type:0"} << "-012.5" << 2 << none << none
        << 1;
    // The same operations on a million characters must give the same kind of result as on the
    // short rows, with caret and selection counted exactly.
    const QString million(1'000'000, QLatin1Char('7'));
    QTest::newRow("long line: typing at the start")
        << million << none << QStringList{"Home", "type:1"} << QStringLiteral("1") + million << 1
        << none << none << 1;
    QTest::newRow("long line: the last digit selected and cut")
        << million << none << QStringList{"Shift+Left", "Ctrl+X"} << million.left(999'999)
        << 999'999 << none << "7" << 1;
    QTest::newRow("long line: all selected and copied")
        << million << none << QStringList{"Ctrl+A", "Ctrl+C"} << million << 1'000'000 << million
        << million << 0;
}

void DisplayLineTest::editing() {
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, script);
    QFETCH(QString, after);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    QFETCH(QString, clipboardAfter);
    QFETCH(int, edits);

    setLine(before);
    if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
    // The spy is made after the text is set, so it counts only what the script does.
    QSignalSpy edited(line_, &DisplayLine::edited);
    for (const QString& step : script) press(line_, step);
    QCOMPARE(line_->text(), after);
    QCOMPARE(line_->cursorPosition(), caret);
    QCOMPARE(line_->selectedText(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(edited.count(), edits);
}

void DisplayLineTest::editsPastTheLimitAreRefused_data() {
    // These rows run with a limit of five characters and "999" on the clipboard, both set in the
    // test function.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("refusals");

    QTest::newRow("typing on a full line") << "12345" << QStringList{"type:6"} << "12345" << 1;
    // The selection's length is taken off before the limit is checked: 5 - 1 + 1 = 5 still fits,
    // so nothing is refused.
    QTest::newRow("typing over a selection")
        << "12345" << QStringList{"Shift+Left", "type:6"} << "12346" << 0;
    // 3 + 3 = 6 is over five, and the paste is refused as a whole: no part of it is cut to fit,
    // and it counts as one refusal. Over the selected line, in the next row, 3 - 3 + 3 = 3 goes
    // in.
    QTest::newRow("a paste that would pass") << "123" << QStringList{"Ctrl+V"} << "123" << 1;
    QTest::newRow("a paste over a selection that fits")
        << "123" << QStringList{"Ctrl+A", "Ctrl+V"} << "999" << 0;
}

void DisplayLineTest::editsPastTheLimitAreRefused() {
    QFETCH(QString, before);
    QFETCH(QStringList, script);
    QFETCH(QString, after);
    QFETCH(int, refusals);

    line_->setLengthLimit(5);
    setLine(before);
    QGuiApplication::clipboard()->setText(QStringLiteral("999"));
    QSignalSpy refused(line_, &DisplayLine::refused);
    for (const QString& step : script) press(line_, step);
    QCOMPARE(line_->text(), after);
    QCOMPARE(refused.count(), refusals);
}

// aboutToPaste comes before a paste that some line could take, and its handler may rewrite the
// line first; an empty clipboard announces nothing, a text longer than any line is refused
// before it is announced.
void DisplayLineTest::pasteIsAnnouncedWhenItCanGoIn_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");  // the handler empties the line
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("refusals");
    QTest::newRow("a paste") << "999"
                             << "999" << 1 << 0;
    QTest::newRow("an empty clipboard") << ""
                                        << "12345" << 0 << 0;
    // Six characters do not fit even into an emptied line of five. The handler is not called,
    // which is why the old text is still there afterwards.
    QTest::newRow("longer than any line") << "123456"
                                          << "12345" << 0 << 1;
}

void DisplayLineTest::pasteIsAnnouncedWhenItCanGoIn() {
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, announced);
    QFETCH(int, refusals);
    line_->setLengthLimit(5);
    setLine(QStringLiteral("12345"));
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy aboutToPaste(line_, &DisplayLine::aboutToPaste);
    QSignalSpy refused(line_, &DisplayLine::refused);
    // The line is full, so "999" fits only because this handler runs first: 5 + 3 would pass the
    // limit, 0 + 3 does not. A result of "999" without a refusal therefore shows that the room is
    // measured after the handler, not before it.
    connect(line_, &DisplayLine::aboutToPaste, line_, [this] { line_->setUtf8Text(""); });
    press(line_, QStringLiteral("Ctrl+V"));
    QCOMPARE(line_->text(), after);
    QCOMPARE(aboutToPaste.count(), announced);
    QCOMPARE(refused.count(), refusals);
}

void DisplayLineTest::programWritesAreSilentAndPutTheCaretAtTheEnd() {
    QSignalSpy edited(line_, &DisplayLine::edited);
    setLine(QStringLiteral("12345"));
    // Leaves the caret at 0 with everything selected, so that the next write has both a caret to
    // move and a selection to drop.
    press(line_, QStringLiteral("Shift+Home"));
    line_->setUtf8Text("678");
    QCOMPARE(line_->text(), QStringLiteral("678"));
    QCOMPARE(line_->cursorPosition(), 3);
    QVERIFY(!line_->hasSelectedText());
    QCOMPARE(edited.count(), 0);
}

void DisplayLineTest::revertEditUndoesTheEditUnderWay() {
    setLine(QStringLiteral("12345"));
    press(line_, QStringLiteral("Shift+Left"));
    press(line_, QStringLiteral("Shift+Left"));
    // revertEdit() is itself the handler and so runs while edited() is being emitted, the only
    // time there is an edit to take back. Typing 9 over "45" makes "1239"; the revert brings back
    // both "12345" and the selection.
    connect(line_, &DisplayLine::edited, line_, &DisplayLine::revertEdit);
    press(line_, QStringLiteral("type:9"));
    QCOMPARE(line_->text(), QStringLiteral("12345"));
    QCOMPARE(line_->selectedText(), QStringLiteral("45"));
    // Outside a handler of edited() there is nothing to undo.
    line_->revertEdit();
    QCOMPARE(line_->text(), QStringLiteral("12345"));
}

void DisplayLineTest::mouse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gesture");  // "click", "drag", "double"
    // Places are fractions of the text's width rather than pixels, so the rows do not depend on
    // the font. Values below 0 lie in the blank part left of the text.
    QTest::addColumn<double>("from");      // 0 = the text's left end, 1 = its right end
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("clicks");

    QTest::newRow("click left of a short text") << "12345"
                                                << "click" << -0.5 << -0.5 << 0 << "" << 1;
    QTest::newRow("click at its right end") << "12345"
                                            << "click" << 1.0 << 1.0 << 5 << "" << 1;
    // A gesture that moves before the release is a drag and must not emit clicked(), hence 0 in
    // the last column.
    QTest::newRow("drag over the whole text") << "12345"
                                              << "drag" << 0.0 << 1.0 << 5 << "12345" << 0;
    // With five digits of equal width, 0.65 lies at 3.25 characters, and the nearest boundary is
    // 3. The anchor stays at 5, so "45" is selected with the caret at its left end.
    QTest::newRow("drag back over the last two") << "12345"
                                                 << "drag" << 1.0 << 0.65 << 3 << "45" << 0;
    // As with Ctrl+Left, the numeral includes its point and fraction but not its sign: characters
    // 1 to 5 of "-12.5". The whole gesture gives one clicked().
    QTest::newRow("double click takes the numeral") << "-12.5"
                                                    << "double" << 0.6 << 0.6 << 5 << "12.5" << 1;
}

void DisplayLineTest::mouse() {
    QFETCH(QString, text);
    QFETCH(QString, gesture);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    QFETCH(int, clicks);

    setLine(text);
    // The text stands at the right edge; its width from the font.
    const QFontMetrics metrics(line_->font());
    // The text ends 5 pixels in from the right edge of the line. If that inset changes in the
    // widget, it must change here, or the points below miss their characters.
    const int right = line_->width() - 5;
    const int width = metrics.horizontalAdvance(text);
    // Turns a fraction into a point on the middle row. For a text 40 pixels wide in the line of
    // 329, right is 324, so 0 is at x = 284, 1 at 324 and 0.65 at 310.
    const auto at = [&](double f) {
        return QPoint(right - width + qRound(f * width), kHeight / 2);
    };
    QSignalSpy clicked(line_, &DisplayLine::clicked);
    if (gesture == QLatin1String("double")) {
        // A double click by hand begins with an ordinary click, so one is sent first at the same
        // place.
        QTest::mouseClick(line_, Qt::LeftButton, {}, at(from));
        QTest::mouseDClick(line_, Qt::LeftButton, {}, at(from));
    } else {
        QTest::mousePress(line_, Qt::LeftButton, {}, at(from));
        if (gesture == QLatin1String("drag")) QTest::mouseMove(line_, at(to));
        QTest::mouseRelease(line_, Qt::LeftButton, {}, at(to));
    }
    QCOMPARE(line_->cursorPosition(), caret);
    QCOMPARE(line_->selectedText(), selected);
    QCOMPARE(clicked.count(), clicks);
}

void DisplayLineTest::middleClickPastesAtTheEnd() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only some platforms, such as X11, have a second clipboard filled by selecting; elsewhere
    // there is nothing to paste from.
    if (!clipboard->supportsSelection()) QSKIP("this platform has no selection clipboard");
    setLine(QStringLiteral("12345"));
    clipboard->setText(QStringLiteral("67"), QClipboard::Selection);
    QSignalSpy edited(line_, &DisplayLine::edited);
    // The click is at the far left, away from the text, and still the paste lands at the end. If
    // the place of the click counted, the result would be "6712345".
    QTest::mouseClick(line_, Qt::MiddleButton, {}, QPoint(5, kHeight / 2));
    QCOMPARE(line_->text(), QStringLiteral("1234567"));
    QCOMPARE(edited.count(), 1);
}

void DisplayLineTest::dragBeyondTheEdgeScrolls() {
    const QString million(1'000'000, QLatin1Char('3'));
    setLine(million);
    const QPoint inside(kWidth - 10, kHeight / 2);
    QTest::mousePress(line_, Qt::LeftButton, {}, inside);
    const int start = line_->cursorPosition();
    // The view stands at the end of the text after a program write, so a press near the right edge
    // must hit one of the last hundred characters.
    QVERIFY(start > 999'900);
    // Held 40 pixels left of the line: ten characters a step.
    QCursor::setPos(line_->mapToGlobal(QPoint(-40, kHeight / 2)));
    QTest::mouseMove(line_, QPoint(-40, kHeight / 2));
    // The mouse does not move again from here. The macro keeps processing events while it polls,
    // and in that time the line must scroll by itself; more than a hundred characters are far more
    // than the one move could reach.
    QTRY_VERIFY_WITH_TIMEOUT(line_->cursorPosition() < start - 100, 2000);
    QTest::mouseRelease(line_, Qt::LeftButton, {}, QPoint(-40, kHeight / 2));
    // The anchor is where the button went down and the caret is now the left end, so their
    // distance is the length of the selection.
    QCOMPARE(line_->selectedText().size(), start - line_->cursorPosition());
    // What the caret reached is on screen: the view went along with it.
    QVERIFY(pixels(line_) != [&] {
        DisplayLine fresh(nullptr);
        fresh.setFont(line_->font());
        fresh.resize(line_->size());
        fresh.setText(million);
        return pixels(&fresh);
    }());
}

void DisplayLineTest::droppedTextGoesInWhereItIsDropped() {
    setLine(QStringLiteral("12"));
    QSignalSpy edited(line_, &DisplayLine::edited);
    QMimeData data;
    data.setText(QStringLiteral("34"));
    // This point is right of the text's end, so the nearest boundary is 2 and "34" goes in behind
    // "12".
    const QPointF right(kWidth - 4, kHeight / 2.0);
    // Qt delivers a drop only to a widget that has accepted the drag on entering. The events are
    // sent by hand here, so the acceptance is checked by the test. Both events only point to data,
    // which must outlive them.
    QDragEnterEvent enter(right.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(line_, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(right, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(line_, &drop);
    QCOMPARE(line_->text(), QStringLiteral("1234"));
    QCOMPARE(edited.count(), 1);
}

void DisplayLineTest::contextMenu_data() {
    // The object name of the action, not its caption, so the rows hold in any language of the
    // menu.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("selectFirst");  // the last two characters selected before
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboardAfter");

    QTest::newRow("Cut") << "cut" << true << true << "123"
                         << "45";
    // Cut needs a selection and is disabled without one; line and clipboard stay as they were.
    QTest::newRow("Cut without a selection") << "cut" << false << false << "12345"
                                             << "9";
    QTest::newRow("Copy") << "copy" << true << true << "12345"
                          << "45";
    // Unlike Cut, Copy stays enabled without a selection and then takes the whole line.
    QTest::newRow("Copy without a selection") << "copy" << false << true << "12345"
                                              << "12345";
    QTest::newRow("Paste") << "paste" << false << true << "123459"
                           << "9";
    QTest::newRow("Paste over the selection") << "paste" << true << true << "1239"
                                              << "9";
    QTest::newRow("Delete") << "delete" << true << true << "123"
                            << "9";
    QTest::newRow("Select All") << "selectAll" << false << true << "12345"
                                << "9";
}

void DisplayLineTest::contextMenu() {
    QFETCH(QString, entry);
    QFETCH(bool, selectFirst);
    QFETCH(bool, enabled);
    QFETCH(QString, after);
    QFETCH(QString, clipboardAfter);

    setLine(QStringLiteral("12345"));
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    if (selectFirst) {
        press(line_, QStringLiteral("Shift+Left"));
        press(line_, QStringLiteral("Shift+Left"));
    }
    // The menu is made without a parent, so the caller owns it and the unique_ptr deletes it,
    // along with its actions.
    std::unique_ptr<QMenu> menu(line_->createContextMenu(nullptr));
    auto* action = menu->findChild<QAction*>(entry);
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), enabled);
    if (enabled) action->trigger();
    QCOMPARE(line_->text(), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    if (entry == QLatin1String("selectAll")) QCOMPARE(line_->selectedText(), after);
}

void DisplayLineTest::contextMenuTakesFurtherEntries() {
    int built = 0;
    // The extender is called while the menu is being built, once for each menu, and its entries go
    // behind the line's own: "cut" stays first and "hex" comes last.
    line_->setContextMenuExtender([&](QMenu& menu) {
        ++built;
        menu.addAction(QStringLiteral("Copy as Hex"))->setObjectName(QStringLiteral("hex"));
    });
    std::unique_ptr<QMenu> menu(line_->createContextMenu(nullptr));
    QCOMPARE(built, 1);
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.back()->objectName(), QStringLiteral("hex"));
    QCOMPARE(entries.front()->objectName(), QStringLiteral("cut"));
}

void DisplayLineTest::toolTipIsAskedForWhenItShows() {
    int asked = 0;
    line_->setToolTipSource([&] {
        ++asked;
        return QStringLiteral("0x3039");
    });
    setLine(QStringLiteral("12345"));
    // Setting the text must not ask for the tip. It is worked out only when one is about to show,
    // so a costly tip does not slow down every change of the line.
    QCOMPARE(asked, 0);
    // Sent directly, which spares the test the wait for a resting mouse.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), line_->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(line_, &help);
    QCOMPARE(asked, 1);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("0x3039"));
    // The tip belongs to the application, not to the line, and would otherwise stay up into the
    // next test.
    QToolTip::hideText();
}

void DisplayLineTest::inputMethodCommitsEdit() {
    setLine(QStringLiteral("1"));
    QSignalSpy edited(line_, &DisplayLine::edited);
    // Text still being composed is not part of the line yet: text() must stay "1" until a commit
    // string arrives.
    QInputMethodEvent composing(QStringLiteral("2"), {});
    QApplication::sendEvent(line_, &composing);
    QCOMPARE(line_->text(), QStringLiteral("1"));
    QInputMethodEvent commit;
    // Both characters come in as one commit, so there is one edited(), where typing them would
    // give two.
    commit.setCommitString(QStringLiteral("23"));
    QApplication::sendEvent(line_, &commit);
    QCOMPARE(line_->text(), QStringLiteral("123"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(line_->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("123"));
    QCOMPARE(line_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
}

void DisplayLineTest::accessibleAsAnEditableTextNamedDisplay() {
    setLine(QStringLiteral("-12.5"));
    // Qt keeps and owns this interface for the widget; the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line_);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Display"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("-12.5"));
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 5);
    // The end offset is not included: 1 to 3 gives the characters at 1 and 2 of "-12.5".
    QCOMPARE(text->text(1, 3), QStringLiteral("12"));
    QCOMPARE(text->cursorPosition(), 5);
    text->setSelection(0, 1, 3);
    QCOMPARE(line_->selectedText(), QStringLiteral("12"));
    auto* editable = static_cast<QAccessibleEditableTextInterface*>(
        accessible->interface_cast(QAccessible::EditableTextInterface));
    QVERIFY(editable);
    QSignalSpy edited(line_, &DisplayLine::edited);
    // Offset 5 is the end of the text, so the 0 is appended; the deletion after it takes offset 0
    // only, the sign. Edits from an assistive technology count as the user's, so each emits
    // edited(), while the selection set before emits none.
    editable->insertText(5, QStringLiteral("0"));
    QCOMPARE(line_->text(), QStringLiteral("-12.50"));
    editable->deleteText(0, 1);
    QCOMPARE(line_->text(), QStringLiteral("12.50"));
    QCOMPARE(edited.count(), 2);
}

void DisplayLineTest::accessibleTextByBoundary_data() {
    // A numeral has no blanks, sentences or line breaks: every boundary but the character's
    // is the whole line. Offsets are 0, the middle and the end; "end" in the expectations
    // stands for the line's length.
    QTest::addColumn<bool>("tenMillion");   // the line: "-12.5", or ten million digits
    QTest::addColumn<QString>("question");  // at, before, after
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("offset");    // "0", "mid" (2, or five million), "end"
    QTest::addColumn<QString>("expected");  // for "-12.5"; "whole" for the whole line
    QTest::addColumn<QString>("start");     // "0", "mid-1", "mid", "mid+1", "mid+2", "end-1", "end"
    QTest::addColumn<QString>("end");

    struct Row {
        const char* question;
        const char* offset;
        const char* character;  // the character answer for "-12.5"
        const char* charStart;
        const char* charEnd;
        const char* other;  // the answer for the other boundaries
        const char* otherStart;
        const char* otherEnd;
    };
    // In "-12.5" the middle offset 2 holds "2", with "1" before it and "." after it. For the other
    // boundaries the whole line is one unit holding every offset, so nothing comes before it (an
    // empty range at 0) and nothing after it (an empty range at the end).
    const Row rows[] = {
        {"at", "0", "-", "0", "1", "whole", "0", "end"},
        {"at", "mid", "2", "mid", "mid+1", "whole", "0", "end"},
        {"at", "end", "", "end", "end", "whole", "0", "end"},
        {"before", "0", "", "0", "0", "", "0", "0"},
        {"before", "mid", "1", "mid-1", "mid", "", "0", "0"},
        {"before", "end", "5", "end-1", "end", "", "0", "0"},
        {"after", "0", "1", "1", "2", "", "end", "end"},
        {"after", "mid", ".", "mid+1", "mid+2", "", "end", "end"},
        {"after", "end", "", "end", "end", "", "end", "end"},
    };
    const std::pair<QAccessible::TextBoundaryType, const char*> boundaries[] = {
        {QAccessible::CharBoundary, "character"},
        {QAccessible::WordBoundary, "word"},
        {QAccessible::SentenceBoundary, "sentence"},
        {QAccessible::ParagraphBoundary, "paragraph"},
        {QAccessible::LineBoundary, "line"}};
    // Two lines, nine questions and five boundaries make 90 rows, with names such as "short word
    // before mid".
    for (const bool tenMillion : {false, true}) {
        for (const Row& row : rows) {
            for (const auto& [boundary, name] : boundaries) {
                const bool character = boundary == QAccessible::CharBoundary;
                QTest::addRow("%s %s %s %s", tenMillion ? "long" : "short", name, row.question,
                              row.offset)
                    << tenMillion << row.question << static_cast<int>(boundary) << row.offset
                    << (character ? row.character : row.other)
                    << (character ? row.charStart : row.otherStart)
                    << (character ? row.charEnd : row.otherEnd);
            }
        }
    }
}

void DisplayLineTest::accessibleTextByBoundary() {
    QFETCH(bool, tenMillion);
    QFETCH(QString, question);
    QFETCH(int, boundary);
    QFETCH(QString, offset);
    QFETCH(QString, expected);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // Static, because the function runs again for every row and the ten million digits need to be
    // built only once.
    static const QString longLine = tenMillionDigits();
    const QString shown = tenMillion ? longLine : QStringLiteral("-12.5");
    setLine(shown);
    const int length = static_cast<int>(shown.size());
    const int mid = tenMillion ? length / 2 : 2;
    // Turns a name from the table into an offset in the line shown. What follows "mid" is read as
    // a signed number: "mid+2" is 4 in the short line and 5,000,002 in the long one, and a bare
    // "mid" adds 0.
    const auto place = [&](const QString& name) {
        if (name == QLatin1String("end")) return length;
        if (name == QLatin1String("end-1")) return length - 1;
        if (name.startsWith(QLatin1String("mid"))) return mid + name.mid(3).toInt();
        return name.toInt();
    };
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(line_)->textInterface();
    const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
    // No expected offset is negative, so a call that leaves these unset fails the comparison
    // instead of passing by chance.
    int from = -2;
    int to = -2;
    QString answer;
    {
        // A generous bound: it catches a call that never returns, it measures nothing.
        const Watchdog watchdog(QTest::currentDataTag(), std::chrono::seconds(10));
        // Exactly one of the three questions matches the row. The block ends right after them,
        // which disarms the watchdog before the comparisons.
        if (question == QLatin1String("at"))
            answer = text->textAtOffset(place(offset), type, &from, &to);
        if (question == QLatin1String("before"))
            answer = text->textBeforeOffset(place(offset), type, &from, &to);
        if (question == QLatin1String("after"))
            answer = text->textAfterOffset(place(offset), type, &from, &to);
    }
    QCOMPARE(from, place(start));
    QCOMPARE(to, place(end));
    if (expected == QLatin1String("whole")) {
        // A plain check keeps two strings of ten million digits out of the failure message.
        QVERIFY(answer == shown);
    } else if (!tenMillion) {
        QCOMPARE(answer, expected);
    } else {
        // The characters in the table are those of "-12.5". For the long line the expected answer
        // is cut out of the text itself, at offsets that have just been checked.
        QCOMPARE(answer, shown.mid(from, to - from));
    }
    // One attribute run covers the line wherever it is asked, its end included.
    QCOMPARE(text->attributes(place(offset), &from, &to).isEmpty(), false);
    QCOMPARE(from, 0);
    QCOMPARE(to, length);
    // The character's place is in the line's text area: it is cut at the box's edges.
    QVERIFY(line_->rect()
                .translated(line_->mapToGlobal(QPoint(0, 0)))
                .intersects(text->characterRect(place(offset))));
}

void DisplayLineTest::shortTextIsRightAligned() {
    setLine(QStringLiteral("8"));
    const QImage image = pixels(line_);
    // This pixel near the left edge stands for the background, as a single digit at the right
    // leaves it blank.
    const QColor background = image.pixelColor(6, kHeight / 2);
    // The digit's ink lies in the rightmost quarter; nothing is drawn left of it.
    bool inkRight = false;
    bool inkLeft = false;
    // The margin of 4 pixels keeps the edge of the box out of the scan. Ink counts as right from x
    // = 247 on, since 329 * 3 / 4 is 246 in whole numbers.
    for (int x = 4; x < kWidth - 4; ++x) {
        for (int y = 4; y < kHeight - 4; ++y) {
            if (image.pixelColor(x, y) == background) continue;
            (x > kWidth * 3 / 4 ? inkRight : inkLeft) = true;
        }
    }
    QVERIFY(inkRight);
    QVERIFY(!inkLeft);
}

void DisplayLineTest::longLineShowsItsEndsAsShortLinesDo() {
    // A line of ten million characters looks, at its end and after Home at its start, as a
    // line of its last or first hundred characters does: nothing off screen shifts the view.
    const QString digits = tenMillionDigits();
    line_->clearFocus();  // no caret in the pictures
    // The pictures are compared pixel by pixel, so font and size must be the same. A hundred
    // digits are wider than the box, so the short line is cut off at its edge just as the long one
    // is.
    DisplayLine shortLine(nullptr);
    shortLine.setFont(line_->font());
    shortLine.resize(line_->size());

    setLine(digits);
    shortLine.setText(digits.right(100));
    QCOMPARE(pixels(line_), pixels(&shortLine));

    line_->home(false);
    shortLine.setText(digits.left(100));
    shortLine.home(false);
    QCOMPARE(pixels(line_), pixels(&shortLine));
}

// A line of a million whole digits and a fraction, grouped in threes: at its start, on
// screen without its point, the first group holds the one digit left over (10^6 = 3 * 333333
// + 1); at its end the fraction's groups start after the point. Read from the caret's place
// at each boundary, against the same line without groups.
void DisplayLineTest::longLineIsGroupedFromItsPoint() {
    setLine(QString(1'000'000, QLatin1Char('7')) + QStringLiteral(".12345"));
    // Asks for the caret the way an input method does; the difference between two neighbouring
    // places is the width of the character between them.
    const auto caretX = [&] { return line_->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); };
    // The width of the cells of the first six and of the last six characters.
    const auto cells = [&] {
        QList<int> widths;
        press(line_, QStringLiteral("Home"));
        for (int i = 0; i < 6; ++i) {
            const int x = caretX();
            press(line_, QStringLiteral("Right"));
            widths << caretX() - x;
        }
        press(line_, QStringLiteral("End"));
        QList<int> last;
        for (int i = 0; i < 6; ++i) {
            const int x = caretX();
            press(line_, QStringLiteral("Left"));
            // Going left, the earlier place is the larger one, and each width is put in front, so
            // the list comes out in the order of the text: cells 0 to 5 are the first six
            // characters, 6 to 11 are ".12345".
            last.prepend(x - caretX());
        }
        return widths + last;
    };
    const QList<int> plain = cells();
    // The plain widths are measured before this, while the line has no groups; the same keys are
    // then pressed again with groups of three.
    line_->setGroupSizeSource([] { return 3; });
    const QList<int> grouped = cells();
    QCOMPARE(line_->text().size(), 1'000'006);
    // "7 777 77" at the start and ".123 45" at the end: gaps before the second and fifth
    // characters and before the fraction's fourth digit.
    const std::set<int> gaps{1, 4, 10};
    for (int i = 0; i < plain.size(); ++i) {
        // Caret places are whole pixels, so rounding alone can change a width by one. A gap must
        // therefore add at least 2, and a cell without one may differ by at most 1.
        const int wider = grouped[i] - plain[i];
        if (gaps.count(i)) {
            QVERIFY2(wider >= 2, qPrintable(QStringLiteral("no gap at cell %1").arg(i)));
        } else {
            QVERIFY2(qAbs(wider) <= 1, qPrintable(QStringLiteral("a gap at cell %1").arg(i)));
        }
    }
}

void DisplayLineTest::paletteBaseIsTheBackground() {
    setLine(QStringLiteral("1"));
    // A copy with one colour changed and set back, so the other roles keep their values.
    QPalette palette = line_->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0x60, 0x30));
    line_->setPalette(palette);
    // The "1" stands at the right edge, so this pixel near the left shows nothing but the
    // background.
    QCOMPARE(pixels(line_).pixelColor(6, kHeight / 2), QColor(0xFF, 0x60, 0x30));
}

// Entry point for the program that runs the tests; it returns what qExec gives, which is 0 when
// everything passed.
int runDisplayLineTests(int argc, char** argv) {
    DisplayLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_display_line.moc"
