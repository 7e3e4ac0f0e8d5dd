// The display line's selections as the X11 primary selection, on a real X server
// (run_on_x_server.sh): every selection by keys or the mouse is offered, read here and by
// another program on the same display as a middle-click would read it; what was offered
// stays offered when the text changes or the line goes; a ten-million-digit selection is
// offered whole.

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <memory>

#include "ui/display_line.hpp"

using bazolit::DisplayLine;

namespace {

// The primary selection as another program on the display reads it.
QString primaryReadElsewhere() {
    QProcess reader;
    // Starts this same executable again; main() sees the flag, prints the selection and exits
    // without running tests.
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-primary")});
    // The wait runs this program's event loop, which answers the reader's request.
    QSignalSpy finished(&reader, &QProcess::finished);
    // waitForFinished() would not serve here: it does not run the event loop, so the reader would
    // wait for its answer while this process waited for the reader. On a timeout the marker text
    // makes the caller's comparison fail legibly.
    if (!finished.wait(20000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Reads inside the owning process, so it does not show that the text can travel over the X server;
// primaryReadElsewhere() does.
QString primary() {
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

}  // namespace

// Puts a DisplayLine on a bare host widget, without the calculator's window, and selects text in
// it by simulated keys and mouse. Each test then compares what primary() or primaryReadElsewhere()
// returns with the selected text. The second starts this program again, so main() has two roles.
// The selection belongs to the application, not to the line, so init() overwrites it before each
// row.
class PrimarySelectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everySelectionIsOffered_data();
    void everySelectionIsOffered();
    void offeredTextOutlivesItsChange();
    void offeredTextOutlivesTheLine();
    void longSelectionIsOfferedWhole();

private:
    QWidget* host_ = nullptr;
    // A child of host_, which deletes it; never delete it separately.
    DisplayLine* line_ = nullptr;
};

void PrimarySelectionTest::init() {
    // On a platform without a primary selection this fails, and QTest then does not run the test
    // function.
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    host_ = new QWidget;
    host_->resize(360, 50);
    line_ = new DisplayLine(host_);
    line_->setGeometry(10, 10, 329, 25);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_));
    // A known text to start from: several rows expect the same string, so a gesture that offered
    // nothing would otherwise pass on the previous row's selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Selection);
}

// May run twice in one test, as offeredTextOutlivesTheLine() calls it early; the second time host_
// is null and the delete does nothing.
void PrimarySelectionTest::cleanup() {
    delete host_;
    host_ = nullptr;
    line_ = nullptr;
}

void PrimarySelectionTest::everySelectionIsOffered_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Ctrl+A") << "Ctrl+A"
                            << "-12345.678";
    QTest::newRow("Shift+Home") << "Shift+Home"
                                << "-12345.678";
    // Home and Right put the caret after the minus, so the sign stays out of the selection.
    QTest::newRow("Shift+End after Home, Right") << "Shift+End"
                                                 << "12345.678";
    QTest::newRow("Shift+Left") << "Shift+Left"
                                << "8";
    QTest::newRow("a drag") << "drag"
                            << "-12345.678";
    // The double click takes the digits and the point but leaves out the sign.
    QTest::newRow("a double click") << "double"
                                    << "12345.678";
}

void PrimarySelectionTest::everySelectionIsOffered() {
    QFETCH(QString, gesture);
    QFETCH(QString, selected);
    line_->setText(QStringLiteral("-12345.678"));
    const QFontMetrics metrics(line_->font());
    const int right = line_->width() - 5;
    // The text is right-aligned, so its left edge is found from its width. Both points lie two
    // pixels outside the text, so the drag covers every character whatever the font.
    const QPoint start(right - metrics.horizontalAdvance(line_->text()) - 2, 12);
    const QPoint end(right + 2, 12);
    if (gesture == QLatin1String("drag")) {
        QTest::mousePress(line_, Qt::LeftButton, {}, end);
        QTest::mouseMove(line_, start);
        QTest::mouseRelease(line_, Qt::LeftButton, {}, start);
    } else if (gesture == QLatin1String("double")) {
        // Eight pixels back from a point two pixels past the text lands six pixels inside its
        // right edge.
        QTest::mouseDClick(line_, Qt::LeftButton, {}, end - QPoint(8, 0));
    } else {
        if (gesture == QLatin1String("Shift+End")) {
            QTest::keyClick(line_, Qt::Key_Home);
            QTest::keyClick(line_, Qt::Key_Right);
        }
        // The gesture's name is parsed as the shortcut itself, so a new keyboard row needs a name
        // QKeySequence understands.
        const QKeyCombination keys = QKeySequence(gesture)[0];
        QTest::keyClick(line_, keys.key(), keys.keyboardModifiers());
    }
    QCOMPARE(line_->selectedText(), selected);
    QCOMPARE(primary(), selected);
    QCOMPARE(primaryReadElsewhere(), selected);
}

// As a line edit's copy would: typing over the selection leaves the selected text offered.
void PrimarySelectionTest::offeredTextOutlivesItsChange() {
    line_->setText(QStringLiteral("12345"));
    QTest::keyClick(line_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line_, Qt::Key_7);
    QCOMPARE(line_->text(), QStringLiteral("7"));
    QCOMPARE(primaryReadElsewhere(), QStringLiteral("12345"));
    line_->setText(QStringLiteral("0"));
    QCOMPARE(primary(), QStringLiteral("12345"));
}

void PrimarySelectionTest::offeredTextOutlivesTheLine() {
    line_->setText(QStringLiteral("12345"));
    QTest::keyClick(line_, Qt::Key_Left, Qt::ShiftModifier);
    // Deletes the line while its "5" is on offer, so the offered text must not depend on the
    // widget.
    cleanup();
    QCOMPARE(primary(), QStringLiteral("5"));
    QCOMPARE(primaryReadElsewhere(), QStringLiteral("5"));
}

void PrimarySelectionTest::longSelectionIsOfferedWhole() {
    const QString digits(10'000'000, QLatin1Char('9'));
    line_->setText(digits);
    QTest::keyClick(line_, Qt::Key_A, Qt::ControlModifier);
    // After Ctrl+A the caret is at the end, and each Shift+Left gives up one digit, leaving
    // 9,999,980 selected.
    for (int i = 0; i < 20; ++i) QTest::keyClick(line_, Qt::Key_Left, Qt::ShiftModifier);
    const QString offered = primaryReadElsewhere();
    QCOMPARE(offered.size(), 10'000'000 - 20);
    // QVERIFY rather than QCOMPARE, so a mismatch does not put digit strings of this length into
    // the report.
    QVERIFY(offered == digits.left(10'000'000 - 20));
}

int main(int argc, char** argv) {
    // Has to be decided before any test object exists: a reader that ran the tests would start
    // readers of its own.
    if (argc == 2 && qstrcmp(argv[1], "--print-primary") == 0) {
        QGuiApplication app(argc, argv);
        const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8();
        // Writes exactly the text's bytes with no newline added, since the parent compares the
        // output as it is.
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    PrimarySelectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_primary_selection.moc"
