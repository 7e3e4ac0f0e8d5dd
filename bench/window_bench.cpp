// window_bench: long numerals through the real main window, timed end to end, beside the
// engine's own time for the same operation in the same run.
//
// Each step is a user's action sent as the platform sends it (a click on an oval key or an
// option button, Ctrl+V or Ctrl+Shift+V into the display line), and its time runs from the event to
// the window repainted. Beside it stands the engine's time for the same work: the operation or
// conversion called directly on the same texts, or for a paste and a keypad key the input
// filter's pass over the line (the key logic behind a window that does nothing). Resident
// memory is read after each step; a fresh window's is the baseline.
//
//   window_bench [DIGITS...]     default: 1000000 10000000
//   window_bench --limit-run     the steps near the longest line of a 4 GiB machine, each
//                                with the window's longest silence during it (below)
//
// The silence is measured by a probe the window must answer: a timer of 2 ms on the
// user-interface thread, whose longest gap between two ticks, from the step's event to its
// outcome on screen, is the longest time the window could not have answered anything.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Prints a Markdown
// table.

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "display/calculator.hpp"
#include "display/number_literal.hpp"
#include "engine/engine.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/huge_pages.hpp"
#include "window_support.hpp"

namespace {

using bazolit::Calculator;
using bazolit::DisplayLine;
using bazolit::Form1;
using bazolit::robustness::decimalDigits;
using bazolit::robustness::keyClick;
using bazolit::robustness::WindowControls;

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The key logic behind a window that only holds the line: what the filter alone costs.
class BareWindow final : public bazolit::WindowPort {
public:
    std::string displayText() const override { return text; }
    void setDisplayText(const std::string& t) override {
        text = t;
        calculator->FilterDisplay();
    }
    void moveCaretToEnd() override {}
    int baseListIndex() const override { return 8; }
    void setBaseListIndex(int) override { calculator->BaseListPick(); }
    void setBaseListAvailability(bazolit::Availability) override {}
    void setDigitKeyFill(int, bazolit::Fill) override {}
    void setRepeatTimer(bazolit::Timer) override {}
    void alert() override {}
    void quit() override {}

    std::string text;
    Calculator* calculator = nullptr;
};

double filterPass(const std::string& line) {
    BareWindow window;
    Calculator calculator(window);
    window.calculator = &calculator;
    calculator.StartUp();
    window.text = line;
    return millisecondsOf([&] { calculator.FilterDisplay(); });
}

class Driver {
public:
    Driver() {
        form_ = new Form1;
        form_->show();
        // Active, as a user's window is: its shortcuts (Ctrl+Z) act only then.
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_)) std::fprintf(stderr, "window not active\n");
        controls_ = std::make_unique<WindowControls>(form_);
        line_ = controls_->text1;
        settle();
    }
    ~Driver() {
        controls_.reset();
        delete form_;
    }

    const std::string& line() const { return line_->utf8Text(); }

    // One user action, timed from its event to the repainted window.
    double timed(const std::function<void()>& action) {
        return millisecondsOf([&] {
            action();
            form_->repaint();
            QCoreApplication::processEvents();
        });
    }

    void keypad(int index) { controls_->clickKeypad(index); }
    void operatorKey(int index) { controls_->clickOperator(index); }
    void option(int index) { controls_->clickOption(index); }
    void pasteOver() { controls_->pasteClipboard(); }
    void pasteNumber() { keyClick(line_, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }
    // The pointer rests on the line: its tooltip opens, and is closed again.
    void hover() {
        const QPoint at(line_->width() / 2, line_->height() / 2);
        QHelpEvent event(QEvent::ToolTip, at, line_->mapToGlobal(at));
        QApplication::sendEvent(line_, &event);
        QToolTip::hideText();
    }
    // A key of the display line itself, without modifiers (Home, End, Left).
    void lineKey(Qt::Key k) { keyClick(line_, k); }
    // Ctrl+Z and Ctrl+Shift+Z in the display line, through the window's shortcuts as the
    // platform delivers them.
    void undo() { QTest::keyClick(line_, Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(line_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

private:
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    Form1* form_ = nullptr;
    std::unique_ptr<WindowControls> controls_;
    DisplayLine* line_ = nullptr;
};

struct Row {
    std::string step;
    std::size_t size;
    double window;
    double engine;
    double residentMiB;
    double benchMiB;  // what the bench itself holds: its numerals and the clipboard's text
};

// The bytes the bench holds at the moment, set as it goes.
std::size_t benchHeld = 0;

std::vector<Row> rows;
double freshMiB = 0;

void record(const std::string& step, const Driver& driver, double window, double engine) {
    rows.push_back({step, driver.line().size(), window, engine, residentMiB(),
                    static_cast<double>(benchHeld) / (1024.0 * 1024.0)});
    std::fprintf(stderr, "  %-34s %9zu chars %9.1f ms (engine %9.1f ms) %8.1f MiB\n", step.c_str(),
                 driver.line().size(), window, engine, rows.back().residentMiB);
}

void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "window_bench: wrong line after %s\n", what);
        std::exit(1);
    }
}

constexpr int kEquals = 0;
constexpr int kTimes = 3;

void runSize(std::size_t n) {
    std::string a = decimalDigits(n, 20240611);
    std::string b = decimalDigits(n, 20241225);
    Driver driver;
    QClipboard* clipboard = QApplication::clipboard();
    const std::string label = std::to_string(n);

    clipboard->setText(QString::fromStdString(a));
    benchHeld = 2 * n + 2 * n;  // a and b, and the clipboard's UTF-16 copy of a
    double filter = filterPass(a);
    double window = driver.timed([&] { driver.pasteOver(); });
    expect(driver.line() == a, "the paste");
    record("paste", driver, window, filter);

    // "Paste number" of the same digits written in groups of three, over the line it leaves as
    // it is; beside it the reading of the literal and its conversion into the line's base.
    {
        std::string grouped;
        grouped.reserve(n + n / 3);
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) grouped.push_back('_');
            grouped.push_back(a[i]);
        }
        clipboard->setText(QString::fromStdString(grouped));
        const double reading = millisecondsOf([&] {
            const auto literal = bazolit::readNumberLiteral(grouped, "10");
            (void)bazolit::numberInBase(std::get<bazolit::NumberLiteral>(literal), "10",
                                        bazolit::kLongestLine);
        });
        window = driver.timed([&] { driver.pasteNumber(); });
        expect(driver.line() == a, "the paste of a number");
        // The literal, and the clipboard's UTF-16 copy of it in place of the one of a.
        const std::size_t held = 3 * grouped.size() - 2 * n;
        benchHeld += held;
        record("Paste number (1_234_567…)", driver, window, reading);
        benchHeld -= held;
        clipboard->setText(QString::fromStdString(a));
    }

    // The tooltip: the number in bases 16, 10, 8 and 2, worked out when it opens.
    window = driver.timed([&] { driver.hover(); });
    const double tipEngine = millisecondsOf([&] {
        for (const char* to : {"16", "10", "8", "2"}) (void)bazolit::Perevod(a, "10", to);
    });
    record("tooltip", driver, window, tipEngine);

    // Base switches on the pasted numeral, each beside the same conversion in the engine.
    struct Switch {
        const char* name;
        int option;
        const char* from;
        const char* to;
    };
    const Switch switches[] = {
        {"Hex", 16, "10", "16"},
        {"Dec", 10, "16", "10"},
        {"Bin", 2, "10", "2"},
        {"Dec", 10, "2", "10"},
    };
    for (const Switch& s : switches) {
        const std::string before = driver.line();
        std::string converted;
        const double engine =
            millisecondsOf([&] { converted = bazolit::Perevod(before, s.from, s.to); });
        window = driver.timed([&] { driver.option(s.option); });
        expect(driver.line() == converted, s.name);
        const std::size_t held = before.size() + converted.size();
        benchHeld += held;
        record(std::string(s.name) + " (from base " + s.from + ")", driver, window, engine);
        benchHeld -= held;
    }

    // The product of two n-digit numerals: "*", paste b, then "=" timed.
    driver.operatorKey(kTimes);
    clipboard->setText(QString::fromStdString(b));
    driver.pasteOver();
    std::string product;
    const double engine = millisecondsOf([&] { product = bazolit::OpProizv(a, b, "10"); });
    benchHeld += 2 * n;
    window = driver.timed([&] { driver.operatorKey(kEquals); });
    expect(driver.line() == product, "the product");
    record("= of the product", driver, window, engine);
    std::string().swap(a);
    std::string().swap(b);
    benchHeld -= 2 * n;

    // A digit and Backspace on the product's line (2n digits); the sign key clears NewNum,
    // twice to leave the line as it was.
    driver.keypad(14);
    driver.keypad(14);
    // Moving about the line costs what the screen shows, not what the line holds.
    window = driver.timed([&] { driver.lineKey(Qt::Key_Home); });
    record("Home (caret to the start)", driver, window, 0);
    window = driver.timed([&] { driver.lineKey(Qt::Key_Right); });
    record("Right", driver, window, 0);
    window = driver.timed([&] { driver.lineKey(Qt::Key_End); });
    record("End", driver, window, 0);

    // The filter's pass is timed first, so that what it frees is gone again when the
    // window's step hands its own freed memory back.
    filter = filterPass(driver.line() + "3");
    window = driver.timed([&] { driver.keypad(3); });
    record("digit key 3", driver, window, filter);
    filter = filterPass(product);
    window = driver.timed([&] { driver.keypad(12); });
    expect(driver.line() == product, "Backspace");
    record("Backspace", driver, window, filter);

    // What is left after CE and C is the window's own: the bench's copies go first, and the
    // clipboard, which would hold the pasted numeral for any program.
    std::string().swap(product);
    clipboard->clear();
    benchHeld = 0;
    window = driver.timed([&] { driver.keypad(13); });
    record("CE", driver, window, 0);
    window = driver.timed([&] { driver.keypad(11); });
    record("C", driver, window, 0);

    // Undo puts back what C took (Oper) and then what CE took: the product's line of 2n
    // digits, the line's own text, with both kept operands of n digits copied back from the
    // undo record. Redo takes the line away again.
    window = driver.timed([&] { driver.undo(); });
    expect(driver.line().empty(), "the undo of C");
    record("Ctrl+Z (undo of C)", driver, window, 0);
    window = driver.timed([&] { driver.undo(); });
    expect(driver.line().size() >= 2 * n - 1, "the undo of CE");
    record("Ctrl+Z (undo of CE)", driver, window, 0);
    window = driver.timed([&] { driver.redo(); });
    expect(driver.line().empty(), "the redo of CE");
    record("Ctrl+Shift+Z (redo of CE)", driver, window, 0);

    (void)label;
}

struct UndoRow {
    std::string steps;
    std::size_t size;
    double msEach;
    double moreMiB;
};
std::vector<UndoRow> undoRows;

// What the undo history holds after 100 steps on a line of n digits: the sign key 100 times
// (the line and its negative, over and over), and the digit key 100 times (a line one digit
// longer at every step, each a text of its own), each on a fresh window.
void runUndoMemory(std::size_t n) {
    const std::string a = decimalDigits(n, 20240611);
    QClipboard* clipboard = QApplication::clipboard();
    struct Walk {
        const char* name;
        int key;
    };
    for (const Walk walk : {Walk{"100 sign keys", 14}, Walk{"100 digit keys 3", 3}}) {
        Driver driver;
        clipboard->setText(QString::fromStdString(a));
        driver.pasteOver();
        clipboard->clear();
        driver.keypad(14);  // NewNum off: digit keys append
        driver.keypad(14);
        QCoreApplication::processEvents();
        const double before = residentMiB();
        const double window = driver.timed([&] {
            for (int i = 0; i < 100; ++i) driver.keypad(walk.key);
        });
        undoRows.push_back({walk.name, driver.line().size(), window / 100, residentMiB() - before});
        std::fprintf(stderr, "  %-34s %9zu chars %9.1f ms each, %8.1f MiB more\n", walk.name,
                     driver.line().size(), window / 100, residentMiB() - before);
    }
}

// The limit run: a window with the longest line of a machine of 4 GiB, whatever this one has.
class LimitRun {
public:
    explicit LimitRun(bazolit::StepPolicy policy = {}) {
        form_ = new Form1(nullptr, bazolit::kLongestLine, std::move(policy));
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_)) std::fprintf(stderr, "window not exposed\n");
        controls_ = std::make_unique<WindowControls>(form_);
    }
    ~LimitRun() {
        controls_.reset();
        delete form_;
    }

    const std::string& line() const { return controls_->text1->utf8Text(); }
    WindowControls& controls() { return *controls_; }
    Form1& form() { return *form_; }

    struct Timing {
        double stepMs;
        double silenceMs;
    };

    // One action and the step it starts, to its outcome on screen, with the longest silence.
    Timing timed(const std::function<void()>& action) {
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer probe;
        probe.setInterval(2);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        probe.start();
        action();
        controls_->waitForStep();
        form_->repaint();
        QCoreApplication::processEvents();
        const qint64 end = clock.nsecsElapsed();
        longest = std::max(longest, end - last);
        return {static_cast<double>(end) / 1e6, static_cast<double>(longest) / 1e6};
    }

    // The action's step cancelled by Escape after afterMs: from the Escape to the line shown as
    // before, and from the Escape to the worker free again (a "CE" queued behind it done).
    std::pair<double, double> cancelled(const std::function<void()> action, int afterMs) {
        const std::string before = line();
        action();
        QTest::qWait(afterMs);
        QElapsedTimer clock;
        clock.start();
        keyClick(controls_->text1, Qt::Key_Escape);
        form_->repaint();
        QCoreApplication::processEvents();
        const double restored = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (line() != before) {
            std::fprintf(stderr, "window_bench: the line is not restored after Escape\n");
            std::exit(1);
        }
        // The line is long, so "CE" runs on the worker too, behind whatever is left there.
        const std::string kept = before;
        controls_->clickKeypad(13);
        const double free = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        controls_->pasteOver(QString::fromStdString(kept));
        return {restored, free};
    }

private:
    Form1* form_ = nullptr;
    std::unique_ptr<WindowControls> controls_;
};

// The worker's cost at the first sizes it takes: the same steps in a window that runs every
// step at once, medians of seven.
void workerOverhead() {
    std::printf(
        "\n| step at 10^6 digits | at once | on the worker | worker / at once |\n"
        "|---|---:|---:|---:|\n");
    const std::string a = decimalDigits(1'000'000, 20240611);
    const std::string b = decimalDigits(1'000'000, 20241225);
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    struct Step {
        const char* name;
        std::function<double(LimitRun&)> run;
    };
    const Step steps[] = {
        {"= of the product",
         [&](LimitRun& r) {
             r.controls().pasteOver(QString::fromStdString(a));
             r.controls().clickOperator(kTimes);
             r.controls().pasteOver(QString::fromStdString(b));
             return r.timed([&] { r.controls().clickOperator(kEquals); }).stepMs;
         }},
        {"Hex",
         [&](LimitRun& r) {
             r.controls().clickOption(10);
             r.controls().pasteOver(QString::fromStdString(a));
             return r.timed([&] { r.controls().clickOption(16); }).stepMs;
         }},
    };
    for (const Step& step : steps) {
        std::vector<double> inline_, worker;
        LimitRun atOnce(
            bazolit::StepPolicy{static_cast<std::size_t>(-1), static_cast<std::size_t>(-1), {}});
        LimitRun onWorker;
        for (int round = 0; round < 7; ++round) {
            inline_.push_back(step.run(atOnce));
            worker.push_back(step.run(onWorker));
        }
        std::printf("| %s | %.1f ms | %.1f ms | %.3f |\n", step.name, median(inline_),
                    median(worker), median(worker) / median(inline_));
    }
}

void limitRun() {
    workerOverhead();
    LimitRun run;
    struct LimitRow {
        std::string step;
        std::size_t after;
        double stepMs;
        double silenceMs;
    };
    std::vector<LimitRow> table;
    const auto add = [&](const std::string& step, LimitRun::Timing t) {
        table.push_back({step, run.line().size(), t.stepMs, t.silenceMs});
        std::fprintf(stderr, "  %-40s %10zu chars %9.1f ms, silent at most %6.1f ms\n",
                     step.c_str(), run.line().size(), t.stepMs, t.silenceMs);
    };
    QSignalSpy alerts(&run.form(), &Form1::alerted);

    // Squaring a 2e6-digit operand until the limit refuses it.
    const std::string start = decimalDigits(2'000'000, 20240611);
    add("paste 2e6 digits",
        run.timed([&] { run.controls().pasteOver(QString::fromStdString(start)); }));
    add("* (keeps the operand)", run.timed([&] { run.controls().clickOperator(kTimes); }));
    for (int i = 0; i < 6; ++i) {
        const int before = static_cast<int>(alerts.count());
        const std::size_t length = run.line().size();
        const auto t = run.timed([&] { run.controls().clickOperator(kTimes); });
        add(alerts.count() > before ? "* refused at " + std::to_string(length) + " digits"
                                    : "* squares " + std::to_string(length) + " digits",
            t);
        if (alerts.count() > before) break;
    }
    // The longest line through the bases; Bin of it is longer than the limit.
    add("Hex", run.timed([&] { run.controls().clickOption(16); }));
    add("Dec", run.timed([&] { run.controls().clickOption(10); }));
    add("Bin (refused)", run.timed([&] { run.controls().clickOption(2); }));

    // The largest product by "=": two numerals of half the limit.
    const std::string half = run.line().substr(0, run.line().size() / 2);
    add("C", run.timed([&] { run.controls().clickKeypad(11); }));
    add("paste half of it",
        run.timed([&] { run.controls().pasteOver(QString::fromStdString(half)); }));
    add("* (keeps the operand)", run.timed([&] { run.controls().clickOperator(kTimes); }));
    add("= of the largest product", run.timed([&] { run.controls().clickOperator(kEquals); }));

    std::printf("\n| step | line after | step | longest silence |\n|---|---:|---:|---:|\n");
    for (const LimitRow& r : table) {
        std::printf("| %s | %zu | %.0f ms | %.1f ms |\n", r.step.c_str(), r.after, r.stepMs,
                    r.silenceMs);
    }

    // Closing the window half a second into the conversion of the longest line: the program
    // ends when close returns, or at once from inside it when the worker does not leave its
    // step in time; the wall clock at the close is printed, to be read against the end of
    // the process (scripts or `date +%s.%N` after it).
    if (std::getenv("BAZOLIT_BENCH_CLOSE") != nullptr) {
        run.controls().pasteOver(QString::fromStdString(decimalDigits(64'000'000, 9)));
        QWidget* hex = run.controls().option(16);
        bazolit::robustness::pressAt(hex, QPointF(7, hex->height() / 2.0), Qt::LeftButton);
        bazolit::robustness::releaseAt(hex, QPointF(7, hex->height() / 2.0), Qt::LeftButton);
        QTest::qWait(500);
        std::fprintf(
            stderr, "closing at %.3f\n",
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count());
        QElapsedTimer clock;
        clock.start();
        run.form().close();
        std::fprintf(stderr, "close returned after %.1f ms\n", clock.nsecsElapsed() / 1e6);
        return;
    }

    // Escape at several sizes, 5 and 50 ms into a conversion to hexadecimal.
    std::printf(
        "\n| cancelled step | line | Escape to the line restored | Escape to the "
        "worker free |\n|---|---:|---:|---:|\n");
    for (std::size_t n : {std::size_t{4'000'000}, std::size_t{16'000'000}, std::size_t{32'000'000},
                          std::size_t{64'000'000}}) {
        const std::string digits = decimalDigits(n, 7);
        run.controls().pasteOver(QString::fromStdString(digits));
        for (const auto& [name, option, after] :
             {std::tuple{"Hex", 16, 5}, std::tuple{"Hex", 16, 50}}) {
            const auto [restored, free] = run.cancelled(
                [&, option = option] {
                    QWidget* button = run.controls().option(option);
                    const QPointF indicator(7, button->height() / 2.0);
                    bazolit::robustness::pressAt(button, indicator, Qt::LeftButton);
                    bazolit::robustness::releaseAt(button, indicator, Qt::LeftButton);
                },
                after);
            std::printf("| %s, %d ms in | %zu | %.1f ms | %.0f ms |\n", name, after, n, restored,
                        free);
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bazolit::startWithHugePages(argv);  // as the program's start-up does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bazolit::prepareEngine();
    QApplication app(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--limit-run") {
        limitRun();
        return 0;
    }
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty()) sizes = {1'000'000, 10'000'000};

    {
        Driver fresh;
        freshMiB = residentMiB();
    }
    std::fprintf(stderr, "a fresh window: %.1f MiB resident\n", freshMiB);
    for (std::size_t n : sizes) {
        std::fprintf(stderr, "%zu digits:\n", n);
        runSize(n);
    }
    std::fprintf(stderr, "100 steps on a line of %zu digits:\n", sizes.front());
    runUndoMemory(sizes.front());

    std::printf("Fresh window: %.0f MiB resident.\n\n", freshMiB);
    std::printf(
        "| step | line after | window | engine | window / engine | resident | above fresh | of it "
        "the bench's copies |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& r : rows) {
        std::printf(
            "| %s | %zu | %.1f ms | %.1f ms | %s | %.0f MiB | %.0f MiB | %.0f MiB |\n",
            r.step.c_str(), r.size, r.window, r.engine,
            r.engine > 0.05 ? QByteArray::number(r.window / r.engine, 'f', 2).constData() : "",
            r.residentMiB, r.residentMiB - freshMiB, r.benchMiB);
    }
    std::printf(
        "\n| 100 steps | line after | each step | resident growth |\n|---|---:|---:|---:|\n");
    for (const UndoRow& r : undoRows) {
        std::printf("| %s | %zu | %.2f ms | %.1f MiB |\n", r.steps.c_str(), r.size, r.msEach,
                    r.moreMiB);
    }
    return 0;
}
