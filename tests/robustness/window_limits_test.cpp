// The real window when numbers outgrow it: a step past the longest line, or one whose memory
// runs out (an allocation failure injected into this program), is refused with one alert and
// leaves the line as it was; repeated "*" squares until the limit refuses it. A press and
// release that arrive together after a long step never count as a held key; a long step
// shows the busy cursor.

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "window_support.hpp"

namespace {

// Allocations of at least this many bytes fail while it is below the maximum.
std::atomic<std::size_t> failFrom{static_cast<std::size_t>(-1)};

// Makes every allocation of `bytes` or more fail for as long as it lives.
class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t bytes) { failFrom = bytes; }
    ~FailingAllocations() { failFrom = static_cast<std::size_t>(-1); }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

// Makes the first paint of a widget take 700 ms, and runs `during` as it starts.
class SlowPaint : public QObject {
public:
    SlowPaint(QWidget* widget, std::function<void()> during) : during_(std::move(during)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            during_();
            QThread::msleep(700);
        }
        return false;
    }
    bool painted = false;

private:
    std::function<void()> during_;
};

}  // namespace

void* operator new(std::size_t size) {
    if (size >= failFrom.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bazolit::robustness {

class WindowLimitsTest : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup();

    void stepsPastTheLongestLineAreRefused_data();
    void stepsPastTheLongestLineAreRefused();
    void repeatedTimesSquaresUntilTheLimitRefusesIt();
    void aFailedAllocationIsRefusedLikeATooLongLine_data();
    void aFailedAllocationIsRefusedLikeATooLongLine();
    void pressAndReleaseAfterALongStepAreNoHeldKey();
    void aLongStepShowsTheBusyCursor();

private:
    QString line() const { return controls_->text1->text(); }
    // Keypad and operator keys by the names of the key tables: "0".."9", "C", "CE", "=",
    // "+", "*", "/", "Bin", "paste:TEXT" (select all, then Ctrl+V), "clip:TEXT" (the
    // clipboard's text set) and "Ctrl+V" (select all and paste).
    void run(const QStringList& keys);
};

void WindowLimitsTest::cleanup() {
    closeWindow();
}

namespace {

// The named keys of run(), and the click that reaches each.
struct NamedClick {
    const char* name;
    void (WindowControls::*click)(int) const;
    int index;
};

const NamedClick kNamedClicks[] = {
    {"Bin", &WindowControls::clickOption, 2}, {"C", &WindowControls::clickKeypad, 11},
    {"CE", &WindowControls::clickKeypad, 13}, {"=", &WindowControls::clickOperator, 0},
    {"+", &WindowControls::clickOperator, 1}, {"*", &WindowControls::clickOperator, 3},
    {"/", &WindowControls::clickOperator, 4},
};

const NamedClick* namedClick(const QString& key) {
    for (const NamedClick& named : kNamedClicks)
        if (key == QLatin1String(named.name)) return &named;
    return nullptr;
}

}  // namespace

void WindowLimitsTest::run(const QStringList& keys) {
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String("paste:"))) {
            controls_->pasteOver(key.mid(6));
        } else if (key.startsWith(QLatin1String("clip:"))) {
            QApplication::clipboard()->setText(key.mid(5));
        } else if (key == QLatin1String("Ctrl+V")) {
            controls_->pasteClipboard();
        } else if (const NamedClick* named = namedClick(key)) {
            (controls_->*named->click)(named->index);
        } else {
            controls_->clickKeypad(key.toInt());  // a digit
        }
    }
}

void WindowLimitsTest::stepsPastTheLongestLineAreRefused_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("step");

    QTest::newRow("a paste") << QStringList{"paste:1234567890"}
                             << QStringList{"paste:123456789012345678901"};
    QTest::newRow("a digit on a full line")
        << QStringList{"1", "paste:12345678901234567890"} << QStringList{"5"};
    QTest::newRow("a product") << QStringList{"paste:12345678901", "*", "paste:12345678901"}
                               << QStringList{"="};
    QTest::newRow("a conversion into binary") << QStringList{"paste:1234567"} << QStringList{"Bin"};
}

void WindowLimitsTest::stepsPastTheLongestLineAreRefused() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, step);
    openWindow(20);
    run(before);
    const QString shown = line();
    QSignalSpy alerts(form_, &Form1::alerted);
    run(step);
    QCOMPARE(line(), shown);
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(controls_->text1->cursorPosition(), shown.size());
    // The window goes on as before.
    run({"C", "1", "+", "0", "="});
    QCOMPARE(line(), QStringLiteral("1"));
}

void WindowLimitsTest::repeatedTimesSquaresUntilTheLimitRefusesIt() {
    openWindow(20);
    QSignalSpy alerts(form_, &Form1::alerted);
    run({"9", "9", "9", "9", "9", "*", "*"});
    QCOMPARE(line(), QStringLiteral("9999800001"));
    run({"*"});
    QCOMPARE(line(), QStringLiteral("99996000059999600001"));
    QCOMPARE(alerts.count(), 0);
    run({"*", "*", "*"});
    QCOMPARE(line(), QStringLiteral("99996000059999600001"));
    QCOMPARE(alerts.count(), 3);
}

void WindowLimitsTest::aFailedAllocationIsRefusedLikeATooLongLine_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("step");
    QTest::addColumn<int>("failFrom");        // allocations of this many bytes fail
    QTest::addColumn<QString>("afterwards");  // the step again, with memory to spare

    // Long enough that only the step's own texts reach the failing sizes, never the
    // toolkit's paint of a button.
    const QString digits(20000, QLatin1Char('7'));
    QTest::newRow("a product") << QStringList{"paste:" + digits, "*", "paste:" + digits}
                               << QStringList{"="} << 30000 << QString();
    QTest::newRow("a conversion") << QStringList{"paste:" + digits} << QStringList{"Bin"} << 30000
                                  << QString();
    QTest::newRow("a paste") << QStringList{"paste:12", "clip:" + digits} << QStringList{"Ctrl+V"}
                             << 15000 << digits;
}

void WindowLimitsTest::aFailedAllocationIsRefusedLikeATooLongLine() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, step);
    QFETCH(int, failFrom);
    QFETCH(QString, afterwards);
    openWindow(kLongestLine);
    run(before);
    const QString shown = line();
    QSignalSpy alerts(form_, &Form1::alerted);
    {
        const FailingAllocations failing(static_cast<std::size_t>(failFrom));
        run(step);
    }
    QCOMPARE(line(), shown);
    QCOMPARE(alerts.count(), 1);
    run(step);
    QCOMPARE(alerts.count(), 1);
    if (!afterwards.isEmpty()) QCOMPARE(line(), afterwards);
    QVERIFY(line() != shown);
}

void WindowLimitsTest::pressAndReleaseAfterALongStepAreNoHeldKey() {
    openWindow(kLongestLine);
    run({"1", "2"});
    // The press of "5" is handled; then painting the line is made slow on purpose, longer
    // than the repeat period, and the release arrives while it lasts. It comes due after the
    // repeat timer, as the platform's input can when the event loop takes its timers first.
    const QPointF five = WindowControls::keypadCentre(5);
    SlowPaint slow(controls_->text1, [this, five] {
        QTimer::singleShot(1, controls_->frmNum,
                           [this, five] { releaseAt(controls_->frmNum, five, Qt::LeftButton); });
    });
    pressAt(controls_->frmNum, five, Qt::LeftButton);
    QTest::qWait(1500);
    QVERIFY(slow.painted);
    QCOMPARE(line(), QStringLiteral("125"));
    QVERIFY(!controls_->tmr1->isActive());
    // A key really held repeats as before.
    pressAt(controls_->frmNum, five, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(line(), QStringLiteral("12555"), 1500);
    releaseAt(controls_->frmNum, five, Qt::LeftButton);
}

void WindowLimitsTest::aLongStepShowsTheBusyCursor() {
    openWindow(kLongestLine);
    QSignalSpy busy(form_, &Form1::busyChanged);
    run({"1", "*", "="});
    QCOMPARE(busy.count(), 0);
    run({"paste:" + QString(3'100'000, QLatin1Char('3')), "+"});
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QVERIFY(!QGuiApplication::overrideCursor());
}

}  // namespace bazolit::robustness

int main(int argc, char** argv) {
    return bazolit::robustness::runWindowTest<bazolit::robustness::WindowLimitsTest>(argc, argv);
}

#include "window_limits_test.moc"
