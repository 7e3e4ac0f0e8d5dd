// A numeral of a million digits through the real window: pasted into the display line,
// converted with an option button, multiplied and divided with the keys, converted back,
// squared and divided by itself again; every digit kept (each step compared with the
// engine's own result or with where it started), and the window answering a short sum
// afterwards. The time of every step is printed.

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "window_support.hpp"

namespace bazolit::robustness {

class LongNumeralWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void millionDigitsThroughTheWindow();

private:
    // Runs step, lets the window paint, and prints how long both took.
    void timed(const char* what, const std::function<void()>& step);
    void expectLine(const std::string& expected, const char* what) const;
};

namespace {

constexpr std::size_t kMillion = 1'000'000;

constexpr int kTimes = 3;
constexpr int kDivide = 4;
constexpr int kEquals = 0;
constexpr int kPlus = 1;

}  // namespace

void LongNumeralWindowTest::init() {
    openWindow();
}

void LongNumeralWindowTest::cleanup() {
    closeWindow();
}

void LongNumeralWindowTest::timed(const char* what, const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    const qint64 work = clock.restart();
    form_->repaint();
    QCoreApplication::processEvents();
    qInfo("%-44s %7lld ms, painted in %lld ms, line of %lld characters", what,
          static_cast<long long>(work), static_cast<long long>(clock.elapsed()),
          static_cast<long long>(controls_->text1->text().size()));
}

void LongNumeralWindowTest::expectLine(const std::string& expected, const char* what) const {
    const std::string shown = controls_->text1->text().toStdString();
    QVERIFY2(shown == expected,
             qPrintable(QStringLiteral(
                            "%1: shown %2 characters starting \"%3\", expected %4 starting \"%5\"")
                            .arg(QString::fromLatin1(what))
                            .arg(shown.size())
                            .arg(QString::fromStdString(shown.substr(0, 30)))
                            .arg(expected.size())
                            .arg(QString::fromStdString(expected.substr(0, 30)))));
    QCOMPARE(controls_->text1->cursorPosition(), controls_->text1->text().size());
}

void LongNumeralWindowTest::millionDigitsThroughTheWindow() {
    const std::string decimal = decimalDigits(kMillion, 20240611);

    // What the engine alone makes of the same numbers, timed apart from the window.
    QElapsedTimer clock;
    clock.start();
    const std::string hex = Perevod(decimal, "10", "16");
    const std::string hexTimesSeven = OpProizv(hex, "7", "16");
    const std::string square = OpProizv(decimal, decimal, "10");
    qInfo("%-44s %7lld ms", "the engine alone, the three results",
          static_cast<long long>(clock.elapsed()));

    timed("paste a million decimal digits",
          [&] { controls_->pasteOver(QString::fromStdString(decimal)); });
    expectLine(decimal, "pasted");
    timed("Hex: convert to base 16", [&] { controls_->clickOption(16); });
    expectLine(hex, "in base 16");
    timed("* 7 = in base 16", [&] {
        controls_->clickOperator(kTimes);
        controls_->clickKeypad(7);
        controls_->clickOperator(kEquals);
    });
    expectLine(hexTimesSeven, "times 7");
    timed("/ 7 = in base 16", [&] {
        controls_->clickOperator(kDivide);
        controls_->clickKeypad(7);
        controls_->clickOperator(kEquals);
    });
    expectLine(hex, "divided by 7 again");
    timed("Dec: convert back to base 10", [&] { controls_->clickOption(10); });
    expectLine(decimal, "back in base 10");
    timed("* = : the line squared", [&] {
        controls_->clickOperator(kTimes);
        controls_->clickOperator(kEquals);
    });
    expectLine(square, "squared");
    timed("/ (paste the million digits again) =", [&] {
        controls_->clickOperator(kDivide);
        controls_->pasteOver(QString::fromStdString(decimal));
        controls_->clickOperator(kEquals);
    });
    expectLine(decimal, "the square divided by the numeral");
    timed("C 1 + 1 = : the window answers again", [&] {
        controls_->clickKeypad(11);
        controls_->clickKeypad(1);
        controls_->clickOperator(kPlus);
        controls_->clickKeypad(1);
        controls_->clickOperator(kEquals);
    });
    expectLine("2", "one plus one");
}

}  // namespace bazolit::robustness

int main(int argc, char** argv) {
    return bazolit::robustness::runWindowTest<bazolit::robustness::LongNumeralWindowTest>(argc,
                                                                                          argv);
}

#include "window_long_numeral_test.moc"
