// The clipboard and the primary selection of a long line, served to another program while
// this one has no memory to spare. It runs under a limit on its address space (prlimit
// --as, see run_clipboard_memory_test.sh) on an X server: after the copy, the test takes
// every megabyte that is left but two, and a second process of this program then reads the
// text as any other program would, through the X server, while this one answers from its
// event loop. A text that were converted only when asked, where nothing catches a failure,
// would need megabytes at that moment and end this program with std::bad_alloc. "Copy as" is
// bounded by the longest line.
//
//   clipboard_memory_test                  the tests
//   clipboard_memory_test --read MODE      prints the length of the text of the clipboard
//                                          (MODE clipboard) or of the selection (selection)

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "window_support.hpp"

namespace bazolit::robustness {
namespace {

constexpr std::size_t kDigits = 4'000'000;
constexpr std::size_t kSpareMiB = 2;  // what is left to the program: less than the text

// Takes all the address space the limit leaves, but spareMiB, until it goes.
class Ballast {
public:
    explicit Ballast(std::size_t spareMiB) {
        constexpr std::size_t kBlock = std::size_t{1} << 20;
        while (void* block = std::malloc(kBlock)) blocks_.push_back(block);
        for (std::size_t i = 0; i < spareMiB && !blocks_.empty(); ++i) {
            std::free(blocks_.back());
            blocks_.pop_back();
        }
    }
    ~Ballast() {
        for (void* block : blocks_) std::free(block);
    }
    Ballast(const Ballast&) = delete;
    Ballast& operator=(const Ballast&) = delete;
    std::size_t megabytes() const { return blocks_.size(); }

private:
    std::vector<void*> blocks_;
};

}  // namespace

class ClipboardMemoryTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aLongCopyIsServedWithoutMemoryToSpare_data();
    void aLongCopyIsServedWithoutMemoryToSpare();
    void copyAsIsBoundedByTheLongestLine();

private:
    void triggerCopyAs(const QString& caption) const;
};

void ClipboardMemoryTest::init() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server: another program reads the clipboard through it");
    }
}

void ClipboardMemoryTest::cleanup() {
    closeWindow();
}

void ClipboardMemoryTest::triggerCopyAs(const QString& caption) const {
    std::unique_ptr<QMenu> menu(controls_->text1->createContextMenu(nullptr));
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            action->trigger();
            controls_->waitForStep();
            return;
        }
    }
    QFAIL(qPrintable("no entry " + caption));
}

void ClipboardMemoryTest::aLongCopyIsServedWithoutMemoryToSpare_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("mode");
    QTest::newRow("Ctrl+A Ctrl+C") << "Ctrl+C"
                                   << "clipboard";
    QTest::newRow("End Shift+Home") << "Shift+Home"
                                    << "selection";
    QTest::newRow("Copy as Bin") << "Copy as Bin"
                                 << "clipboard";
}

void ClipboardMemoryTest::aLongCopyIsServedWithoutMemoryToSpare() {
    QFETCH(QString, copy);
    QFETCH(QString, mode);
    openWindow();
    const std::string digits = decimalDigits(kDigits, 20240611);
    controls_->pasteOver(QString::fromStdString(digits));
    QCOMPARE(controls_->text1->utf8Text().size(), kDigits);
    qsizetype expected = static_cast<qsizetype>(kDigits);
    if (copy == QLatin1String("Ctrl+C")) {
        keyClick(controls_->text1, Qt::Key_A, Qt::ControlModifier);
        keyClick(controls_->text1, Qt::Key_C, Qt::ControlModifier);
    } else if (copy == QLatin1String("Shift+Home")) {
        keyClick(controls_->text1, Qt::Key_End);
        keyClick(controls_->text1, Qt::Key_Home, Qt::ShiftModifier);
    } else {
        expected = static_cast<qsizetype>(Perevod(digits, "10", "2").size());
        triggerCopyAs(copy);
    }
    QSignalSpy alerts(form_, &Form1::alerted);
    // Another program reads the text; this one answers its requests from its event loop.
    QProcess reader;
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), mode});
    QVERIFY(reader.waitForStarted());
    {
        const Ballast ballast(kSpareMiB);
        QVERIFY2(ballast.megabytes() > 0, "no memory limit: run under prlimit --as");
        QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 60'000);
    }
    const qsizetype read = reader.readAllStandardOutput().trimmed().toLongLong();
    // The selection is offered without a copy and converted when asked for (so that moving
    // its end costs nothing); with no memory to spare it is then offered empty, but the window
    // goes on. The clipboard's text was made when it was copied, and is read whole.
    if (mode == QLatin1String("selection")) {
        QVERIFY(read == expected || read == 0);
    } else {
        QCOMPARE(read, expected);
    }
    QCOMPARE(alerts.count(), 0);
    controls_->clickKeypad(13);  // and the window still answers
    QCOMPARE(controls_->text1->text(), QString());
}

void ClipboardMemoryTest::copyAsIsBoundedByTheLongestLine() {
    // 300 decimal digits are at most 997 binary ones, 400 at least 1329.
    openWindow(1000);
    QSignalSpy alerts(form_, &Form1::alerted);
    controls_->pasteOver(QString(400, QLatin1Char('9')));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    triggerCopyAs(QStringLiteral("Copy as Bin"));
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    controls_->pasteOver(QString(300, QLatin1Char('9')));
    triggerCopyAs(QStringLiteral("Copy as Bin"));
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromStdString(Perevod(std::string(300, '9'), "10", "2")));
}

}  // namespace bazolit::robustness

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        QApplication app(argc, argv);
        const bool selection = std::strcmp(argv[2], "selection") == 0;
        const QString text = QApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                       : QClipboard::Clipboard);
        std::printf("%lld\n", static_cast<long long>(text.size()));
        return 0;
    }
    // As the program's start-up does: the engine's threads start while memory is at hand.
    bazolit::prepareEngine();
    return bazolit::robustness::runWindowTest<bazolit::robustness::ClipboardMemoryTest>(argc, argv);
}

#include "clipboard_memory_test.moc"
