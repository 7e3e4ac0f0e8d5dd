// The about key and the about window: what opens it, where it stands, what it leaves alone.

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

class AboutWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    // Runs before each test function and each of its data rows, so none inherits a pending
    // operation or an open about window.
    void init();
    void cleanup();

    void completeClickOpensCentredAndBlocksMain();
    void reopeningCentresOnMovedWindow();
    void incompleteClickOpensNothing_data();
    void incompleteClickOpensNothing();
    void rendersForReview();
    void takesTheFocusAndItsKeysCloseIt_data();
    void takesTheFocusAndItsKeysCloseIt();
    void windowSystemCloseOfMainClosesAboutOnly();
    void closingMainWithAboutOpenEndsProgram();

private:
    QWidget* operators() const { return frame("frmOp"); }
    QWidget* clickAbout();
};

namespace {

QWidget* shownAboutWindow() {
    // Visibility matters because a closed about window can stay among the top-level widgets until
    // its deferred deletion is delivered.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FormAbout") && w->isVisible()) return w;
    return nullptr;
}

// Compares the centres of the outer frames, title bars included. Odd sizes put a centre on half a
// pixel (323 wide gives 161.5), hence QRectF and the tolerance of one pixel. A failed check
// returns only from this helper; the calling test goes on but is marked as failed.
void verifyCentredOn(const QWidget* about, const QWidget* main) {
    const QPointF offset =
        QRectF(about->frameGeometry()).center() - QRectF(main->frameGeometry()).center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

}  // namespace

void AboutWindowTest::init() {
    openWindow();
}

void AboutWindowTest::cleanup() {
    closeWindow();
}

// Presses and releases on the about key's centre and returns the window that opened, or null when
// none did.
QWidget* AboutWindowTest::clickAbout() {
    QTest::mouseClick(operators(), Qt::LeftButton, {}, ovalCentre(240, 240).toPoint());
    return shownAboutWindow();
}

void AboutWindowTest::completeClickOpensCentredAndBlocksMain() {
    for (const char* key : {"1", "2", "+"}) tap(form_, key);
    // QPointer turns null when the window is destroyed, which the check after the deferred
    // deletion relies on.
    QPointer<QWidget> about = clickAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("О программе \"Базолит\""));
    QCOMPARE(about->size(), QSize(323, 334));
    QVERIFY(about->windowFlags() & Qt::Tool);
    verifyCentredOn(about, form_);
    const QLabel* picture = about->findChild<QLabel*>(QStringLiteral("Picture1"));
    QCOMPARE(picture->pixmap().size(), QSize(320, 240));  // the JPEG was read
    QCOMPARE(colourAt(operators(), ovalCentre(240, 240)), kYellow);

    // The disabled main window takes neither keys nor clicks.
    QVERIFY(!form_->isEnabled());
    // One digit goes in through the keypad helper and one straight to the display line; had either
    // been taken, the display would no longer read 12.
    tap(form_, "5");
    QTest::keyClicks(text1(), "7");
    QCOMPARE(text1()->text(), QStringLiteral("12"));

    about->close();
    QVERIFY(form_->isEnabled());
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so it is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!about);
    // The pending addition outlived the about window.
    tap(form_, "3");
    QCOMPARE(tap(form_, "="), QStringLiteral("15"));
}

void AboutWindowTest::reopeningCentresOnMovedWindow() {
    QWidget* first = clickAbout();
    QVERIFY(first);
    first->close();
    // The shift is far larger than the one-pixel tolerance, so a window reopened at its former
    // place would fail the check.
    form_->move(form_->pos() + QPoint(-61, -47));
    QWidget* second = clickAbout();
    QVERIFY(second);
    verifyCentredOn(second, form_);
    second->close();
}

// "2" afterwards means the addition is still pending; "3" means equals was carried out although
// the button was released over the about key. The negative y lies above the frame, and the
// rectangle's corner lies outside the oval drawn in it.
void AboutWindowTest::incompleteClickOpensNothing_data() {
    QTest::addColumn<QPointF>("pressKey");  // oval corner in frmOp, twips
    QTest::addColumn<QPoint>("releaseAt");  // pixels in frmOp
    QTest::addColumn<QString>("shown");     // the display line afterwards, from "1 + 2"

    const QPoint divideCentre = ovalCentre(240, 720).toPoint();
    const QPoint aboutCentre = ovalCentre(240, 240).toPoint();
    QTest::newRow("about, released on another key") << aboutKey() << divideCentre << "2";
    QTest::newRow("about, released outside the frame") << aboutKey() << QPoint(200, -80) << "2";
    QTest::newRow("about, released on its rectangle's corner")
        << aboutKey() << twipsPoint(240, 240).toPoint() << "2";
    QTest::newRow("equals, released on the about key") << operatorKey(0) << aboutCentre << "3";
}

void AboutWindowTest::incompleteClickOpensNothing() {
    QFETCH(QPointF, pressKey);
    QFETCH(QPoint, releaseAt);
    QFETCH(QString, shown);
    for (const char* key : {"1", "+", "2"}) tap(form_, key);

    // Press and release are sent separately because mouseClick would put both at one point.
    QTest::mousePress(operators(), Qt::LeftButton, {},
                      ovalCentre(pressKey.x(), pressKey.y()).toPoint());
    QTest::mouseRelease(operators(), Qt::LeftButton, {}, releaseAt);
    QCOMPARE(shownAboutWindow(), nullptr);
    QVERIFY(form_->isEnabled());
    QCOMPARE(text1()->text(), shown);
    QCOMPARE(colourAt(operators(), ovalCentre(240, 240)), kYellow);
    // The press that began elsewhere leaves nothing behind: the next complete click opens.
    QWidget* about = clickAbout();
    QVERIFY(about);
    about->close();
}

void AboutWindowTest::rendersForReview() {
    QWidget* about = clickAbout();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QString path = QDir(QStringLiteral(BAZOLIT_PICTURE_DIR)).filePath("about-window.png");
    // save does not create folders, so the picture directory must already exist or this check
    // fails.
    QVERIFY(about->grab().save(path));
    qInfo("about window drawn to %s", qPrintable(path));
    about->close();
}

void AboutWindowTest::takesTheFocusAndItsKeysCloseIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    // Where a window manager takes Alt+F4, it closes the active window: this one, since it
    // has the focus (the AT-SPI test presses it under openbox). Without one, it comes here.
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier);
}

void AboutWindowTest::takesTheFocusAndItsKeysCloseIt() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    for (const char* k : {"1", "2", "+"}) tap(form_, k);
    QPointer<QWidget> about = clickAbout();
    QVERIFY(about);
    // The window system makes it active when it gets to it; the focus comes with that.
    QTRY_COMPARE(QApplication::focusWidget(), about.data());
    // Other keys leave it open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY(about->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!about || !about->isVisible());
    QVERIFY(form_->isVisible());
    QVERIFY(form_->isEnabled());
    tap(form_, "3");
    QCOMPARE(tap(form_, "="), QStringLiteral("15"));
}

void AboutWindowTest::windowSystemCloseOfMainClosesAboutOnly() {
    // The disabled main window takes no input while the about window is open: a close
    // request for it from the window system (its close box, or Alt+F4 given to it) closes the
    // about window, and the number stays.
    for (const char* k : {"1", "2"}) tap(form_, k);
    QPointer<QWidget> about = clickAbout();
    QVERIFY(about);
    // The close request as the window system brings it: to the native window, which hands
    // the widget a spontaneous close event.
    QCloseEvent request;
    QApplication::sendEvent(form_->windowHandle(), &request);
    QVERIFY(!request.isAccepted());
    QVERIFY(!about || !about->isVisible());
    QVERIFY(form_->isVisible());
    QVERIFY(form_->isEnabled());
    QCOMPARE(text1()->text(), QStringLiteral("12"));
}

// Runs the application's event loop, as the program does, and must stay the last test: the
// window's close ends that loop.
void AboutWindowTest::closingMainWithAboutOpenEndsProgram() {
    QPointer<QWidget> about = clickAbout();
    QVERIFY(about);
    // Only the window's own quit may end the loop here, not the last window closing.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A zero timer fires only once the loop below is running, so the close happens inside exec and
    // can end it.
    QTimer::singleShot(0, form_, &QWidget::close);
    QTimer guard;
    guard.setSingleShot(true);
    // If the close does not end the loop, this ends it after five seconds with code 1, so the test
    // fails instead of hanging.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    const int exitCode = QCoreApplication::exec();
    guard.stop();
    // Restored before the comparison, which would return early on a failure and leave the setting
    // changed.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QCOMPARE(exitCode, 0);
    QVERIFY(!about || !about->isVisible());
}

// Needs an existing QApplication; returns the number of failures, which the caller adds to those
// of the other classes.
int runAboutWindowTests(int argc, char** argv) {
    AboutWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_about_window.moc"
