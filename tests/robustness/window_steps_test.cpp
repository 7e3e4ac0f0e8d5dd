// Steps on the worker thread, made slow on purpose: every step there first sleeps in short
// slices between checkpoints, reporting its progress. Input sent during a step waits and
// gives what the same input gives without the delay; a cancel at any moment leaves the line,
// the caret and the state as they were and drops the input behind it; the bar shows the
// progress and goes; closing the window during a step stops it.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHelpEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QToolTip>
#include <atomic>
#include <string>

#include "engine/engine.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "window_support.hpp"

namespace bazolit::robustness {
namespace {

// How long the slow prelude of every worker step sleeps, in slices of 5 ms.
std::atomic<int> slowMs{0};
std::atomic<bool> preludeEnded{false};
std::atomic<bool> preludeCancelled{false};

void slowPrelude() {
    preludeEnded = false;
    const int slices = slowMs / 5;
    work::expect(static_cast<std::uint64_t>(slices) + 1);
    try {
        for (int i = 0; i < slices; ++i) {
            work::checkpoint();
            QThread::msleep(5);
            work::advance(1);
        }
        work::checkpoint();
    } catch (const WorkCancelled&) {
        preludeCancelled = true;
        throw;
    }
    preludeEnded = true;
}

// Every step on the worker, whatever its size, behind the slow prelude.
StepPolicy everyStepOnTheWorker() {
    StepPolicy policy;
    policy.workerArithmeticFrom = 0;
    policy.workerPassesFrom = 0;
    policy.prelude = slowPrelude;
    return policy;
}

}  // namespace

class WindowStepsTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inputDuringAStepActsAsOnAWindowThatFroze_data();
    void inputDuringAStepActsAsOnAWindowThatFroze();
    void aCancelLeavesEverythingAsBefore_data();
    void aCancelLeavesEverythingAsBefore();
    void aCancelInsideTheEngineLeavesItsTablesUsable();
    void aStepOnTheWorkerIsOneUndoableStep();
    void theBarShowsTheProgressAndGoes();
    void closingTheWindowStopsTheStep();
    void aLongLinesTooltipComesFromTheWorker();

private:
    // Sends the events of a space-separated text without waiting for any step: "k:N" a click
    // on keypad key N, "op:N" on operator key N, "opt:N" on option N, "type:TEXT" typed,
    // "paste:TEXT" pasted over the line, "esc" Escape.
    void send(const QString& events) const;
    void waitUntilIdle() const;
    QString line() const { return controls_->text1->text(); }
    QProgressBar* bar() const { return form_->findChild<QProgressBar*>("stepProgress"); }
};

void WindowStepsTest::init() {
    slowMs = 0;
    preludeCancelled = false;
}

void WindowStepsTest::cleanup() {
    slowMs = 0;
    closeWindow();
}

void WindowStepsTest::send(const QString& events) const {
    for (const QString& event : events.split(u' ', Qt::SkipEmptyParts)) {
        const QString arg = event.section(u':', 1);
        if (event.startsWith(QLatin1String("k:"))) {
            const QPointF at = WindowControls::keypadCentre(arg.toInt());
            pressAt(controls_->frmNum, at, Qt::LeftButton);
            releaseAt(controls_->frmNum, at, Qt::LeftButton);
        } else if (event.startsWith(QLatin1String("op:"))) {
            const QPointF at = WindowControls::operatorCentre(arg.toInt());
            pressAt(controls_->frmOp, at, Qt::LeftButton);
            releaseAt(controls_->frmOp, at, Qt::LeftButton);
        } else if (event.startsWith(QLatin1String("opt:"))) {
            QWidget* button = controls_->option(arg.toInt());
            const QPointF indicator(7, button->height() / 2.0);
            pressAt(button, indicator, Qt::LeftButton);
            releaseAt(button, indicator, Qt::LeftButton);
        } else if (event.startsWith(QLatin1String("type:"))) {
            QTest::keyClicks(controls_->text1, arg);
        } else if (event.startsWith(QLatin1String("paste:"))) {
            QApplication::clipboard()->setText(arg);
            keyClick(controls_->text1, Qt::Key_A, Qt::ControlModifier);
            keyClick(controls_->text1, Qt::Key_V, Qt::ControlModifier);
        } else if (event == QLatin1String("esc")) {
            keyClick(controls_->text1, Qt::Key_Escape);
        } else {
            QFAIL(qPrintable("unknown event " + event));
        }
    }
}

void WindowStepsTest::waitUntilIdle() const {
    controls_->waitForStep();
    QCoreApplication::processEvents();
}

void WindowStepsTest::inputDuringAStepActsAsOnAWindowThatFroze_data() {
    QTest::addColumn<QString>("events");
    QTest::newRow("keys, typing and a paste") << "k:1 k:2 op:3 type:3 op:0 paste:45 op:1 k:6 op:0";
    QTest::newRow("bases between the keys") << "k:2 k:5 k:5 opt:16 op:1 opt:10 k:1 op:0 op:0";
    QTest::newRow("C, sign and typing") << "k:9 op:4 k:2 k:14 op:0 k:11 type:7a op:1 op:0";
}

void WindowStepsTest::inputDuringAStepActsAsOnAWindowThatFroze() {
    QFETCH(QString, events);
    // The same events on a window that runs every step at once, waiting for each...
    openWindow();
    for (const QString& event : events.split(u' ')) {
        send(event);
        waitUntilIdle();
    }
    const QString straight = line();
    send("op:0 op:0");  // repeated "=" shows the kept second operand and operation
    const QString straightAfter = line();
    const int straightBase = controls_->shownBase();
    closeWindow();

    // ... and sent all at once to one whose steps each take 60 ms on the worker.
    openWindow(kLongestLine, everyStepOnTheWorker());
    slowMs = 60;
    send(events);
    QVERIFY(form_->stepUnderway());
    waitUntilIdle();
    QCOMPARE(line(), straight);
    QCOMPARE(controls_->text1->cursorPosition(), straight.size());
    slowMs = 0;
    send("op:0 op:0");
    waitUntilIdle();
    QCOMPARE(line(), straightAfter);
    QCOMPARE(controls_->shownBase(), straightBase);
}

void WindowStepsTest::aCancelLeavesEverythingAsBefore_data() {
    QTest::addColumn<QString>("step");       // the step, then input held behind it
    QTest::addColumn<int>("cancelAfterMs");  // -1: once the work is done, before it is shown
    QTest::addColumn<bool>("byTheMark");
    QTest::newRow("before the bar shows") << "op:0 k:5 opt:16" << 50 << false;
    QTest::newRow("with the bar shown") << "op:0 k:5 opt:16" << 450 << false;
    QTest::newRow("by the cancel mark") << "op:0 k:5 opt:16" << 450 << true;
    QTest::newRow("after the work, before it is shown") << "op:0 k:5 opt:16" << -1 << false;
    QTest::newRow("a base option's step") << "opt:16 k:5" << 450 << false;
}

void WindowStepsTest::aCancelLeavesEverythingAsBefore() {
    QFETCH(QString, step);
    QFETCH(int, cancelAfterMs);
    QFETCH(bool, byTheMark);
    openWindow(kLongestLine, everyStepOnTheWorker());
    send("k:1 k:2 op:1 k:3 k:4");
    waitUntilIdle();
    controls_->text1->setCursorPosition(1);  // the caret anywhere but at the end
    QSignalSpy alerts(form_, &Form1::alerted);

    slowMs = 800;
    send(step);
    QVERIFY(form_->stepUnderway());
    if (cancelAfterMs < 0) {
        // The result is on its way to the window; nothing may take it in.
        while (!preludeEnded) QThread::msleep(1);
        QThread::msleep(30);
    } else {
        QTest::qWait(cancelAfterMs);
    }
    if (byTheMark) {
        auto* mark = form_->findChild<QToolButton*>("stepCancel");
        QVERIFY(mark != nullptr && mark->isVisible());
        QTest::mouseClick(mark, Qt::LeftButton);
    } else {
        send("esc");
    }
    QCOMPARE(line(), QStringLiteral("34"));
    // Input waits only until the worker has let go of the window's state.
    QTRY_VERIFY(!form_->stepUnderway());
    QCOMPARE(controls_->text1->cursorPosition(), 1);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(alerts.count(), 0);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Cancelled"));
    QTest::qWait(50);  // whatever the worker still had is dropped, not shown
    QCOMPARE(line(), QStringLiteral("34"));
    QCOMPARE(controls_->shownBase(), 10);

    // The state is as before "=": the pending 12 + is still there.
    slowMs = 0;
    send("op:0");
    waitUntilIdle();
    QCOMPARE(line(), QStringLiteral("46"));
}

void WindowStepsTest::aStepOnTheWorkerIsOneUndoableStep() {
    openWindow(kLongestLine, everyStepOnTheWorker());
    send("k:1 k:2 op:1 k:3 k:4");
    waitUntilIdle();
    // A cancelled step leaves nothing to undo: Ctrl+Z takes back the "4" typed before it.
    slowMs = 400;
    send("op:0");
    QTest::qWait(50);
    send("esc");
    QTRY_VERIFY(!form_->stepUnderway());
    slowMs = 0;
    keyClick(controls_->text1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line(), QStringLiteral("3"));
    keyClick(controls_->text1, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(line(), QStringLiteral("34"));

    // A finished one is undone whole, and an undo held behind it waits for its end.
    slowMs = 100;
    send("op:0");
    keyClick(controls_->text1, Qt::Key_Z, Qt::ControlModifier);
    waitUntilIdle();
    QCOMPARE(line(), QStringLiteral("34"));
    slowMs = 0;
    send("op:0");  // the pending 12 + is back, as before "="
    waitUntilIdle();
    QCOMPARE(line(), QStringLiteral("46"));
}

void WindowStepsTest::aCancelInsideTheEngineLeavesItsTablesUsable() {
    // A product of two million-digit numerals, cancelled while the engine works on it, and
    // then done in full.
    openWindow(kLongestLine, StepPolicy{0, 0, {}});
    const std::string a = decimalDigits(1'000'000, 7);
    const std::string b = decimalDigits(1'000'000, 8);
    controls_->pasteOver(QString::fromStdString(a));
    controls_->clickOperator(3);
    controls_->pasteOver(QString::fromStdString(b));
    send("op:0");
    QThread::msleep(3);
    send("esc");
    QCOMPARE(line().size(), qsizetype(1'000'000));
    controls_->clickOperator(0);
    QCOMPARE(controls_->text1->utf8Text(), OpProizv(a, b, "10"));
}

void WindowStepsTest::theBarShowsTheProgressAndGoes() {
    openWindow(kLongestLine, everyStepOnTheWorker());
    QSignalSpy values(bar(), &QProgressBar::valueChanged);
    send("k:7");
    waitUntilIdle();
    slowMs = 900;
    send("op:1");
    QTRY_VERIFY(bar()->isVisible());
    // What assistive technology reads: a progress bar, with its value.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QVERIFY(accessible->valueInterface() != nullptr);
    QTRY_VERIFY(accessible->valueInterface()->currentValue().toInt() > 0);
    waitUntilIdle();
    QVERIFY(!bar()->isVisible());
    QVERIFY(accessible->state().invisible);
    QCOMPARE(line(), QStringLiteral("7"));

    QList<int> shown;
    for (const QList<QVariant>& v : values) shown << v.at(0).toInt();
    while (!shown.isEmpty() && shown.back() < 0) shown.pop_back();  // the reset on hiding
    QVERIFY(shown.size() > 2);
    for (qsizetype i = 1; i < shown.size(); ++i) QVERIFY(shown[i] >= shown[i - 1]);
    QCOMPARE(shown.back(), bar()->maximum());
}

void WindowStepsTest::closingTheWindowStopsTheStep() {
    openWindow(kLongestLine, everyStepOnTheWorker());
    slowMs = 60'000;
    send("k:7");
    QTest::qWait(20);
    QVERIFY(form_->stepUnderway());
    form_->close();
    QVERIFY(!form_->stepUnderway());
    QVERIFY(preludeCancelled);  // the worker has left the step, not just the window
    QCOMPARE(line(), QStringLiteral("0"));
}

void WindowStepsTest::aLongLinesTooltipComesFromTheWorker() {
    openWindow();
    const std::string digits = decimalDigits(300'000, 5);
    controls_->pasteOver(QString::fromStdString(digits));
    QWidget* line = controls_->text1;
    const QPoint centre(line->width() / 2, line->height() / 2);
    QCursor::setPos(line->mapToGlobal(centre));
    QHelpEvent hover(QEvent::ToolTip, centre, line->mapToGlobal(centre));
    QApplication::sendEvent(line, &hover);
    QVERIFY(form_->stepUnderway());  // the hover returned at once
    waitUntilIdle();
    const std::string hex = Perevod(digits, "10", "16");
    QTRY_VERIFY(QToolTip::text().startsWith(QStringLiteral("Hex: ") +
                                            QString::fromStdString(hex.substr(0, 30))));
}

}  // namespace bazolit::robustness

int main(int argc, char** argv) {
    return bazolit::robustness::runWindowTest<bazolit::robustness::WindowStepsTest>(argc, argv);
}

#include "window_steps_test.moc"
