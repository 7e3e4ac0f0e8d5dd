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
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Prints a Markdown
// table.

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "display/calculator.hpp"
#include "display/number_literal.hpp"
#include "engine/engine.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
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
        if (!QTest::qWaitForWindowExposed(form_)) std::fprintf(stderr, "window not exposed\n");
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

    (void)label;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bazolit::prepareEngine();  // as the program's start-up does
    QApplication app(argc, argv);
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
    return 0;
}
