// The windows on a small screen at twice the density (QT_SCALE_FACTOR=2 on a 1366 × 768
// screen, 683 × 384 device-independent pixels): where the main window opens, and whether
// the pictures are drawn for the density or enlarged. A program of its own, since the
// scale factor is read once, when the application starts.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "ui/form1.hpp"
#include "ui/placement.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void placedInside_data();
    void placedInside();
    void startPositionMovedOntoScreen();
    void picturesDrawnForTheDensity();
};

void HighDensityTest::placedInside_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    const QRect screen(0, 0, 960, 540);
    QTest::newRow("fits: kept") << QRect(429, 100, 347, 315) << screen << QPoint(429, 100);
    QTest::newRow("fits exactly at the corner")
        << QRect(613, 225, 347, 315) << screen << QPoint(613, 225);
    QTest::newRow("past the bottom: up, x kept")
        << QRect(429, 378, 347, 315) << screen << QPoint(429, 225);
    QTest::newRow("past the right: left, y kept")
        << QRect(700, 100, 347, 315) << screen << QPoint(613, 100);
    QTest::newRow("above and left of the screen")
        << QRect(-40, -10, 347, 315) << screen << QPoint(0, 0);
    QTest::newRow("below a top panel")
        << QRect(429, 5, 347, 315) << QRect(0, 32, 960, 508) << QPoint(429, 32);
    QTest::newRow("second screen at the right")
        << QRect(2500, 900, 347, 315) << QRect(1920, 0, 1280, 1024) << QPoint(2500, 709);
    QTest::newRow("larger than the screen: top left edges meet")
        << QRect(50, 50, 400, 300) << QRect(0, 0, 320, 240) << QPoint(0, 0);
}

void HighDensityTest::placedInside() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(bazolit::placedInside(frame, available), placed);
}

void HighDensityTest::startPositionMovedOntoScreen() {
    bazolit::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    const QRect available = form.screen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 683, 384));
    // At 429, 378 the window would reach 776 across and 693 down: it moves left and up just
    // far enough to end at the screen's right and bottom edges, frame included.
    const QRect frame = form.frameGeometry();
    QVERIFY(frame.size() != form.size());  // the platform has a frame
    QCOMPARE(frame.bottomRight(), available.bottomRight());
    QCOMPARE(form.size(), QSize(345, 313));

    // Reopened after the user moved it elsewhere: placed again on the same rule.
    form.hide();
    form.move(-100, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(0, available.bottom() + 1 - frame.height()));
}

void HighDensityTest::picturesDrawnForTheDensity() {
    bazolit::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* operators = form.findChild<QWidget*>(QStringLiteral("frmOp"));
    QTest::mouseClick(operators, Qt::LeftButton, {}, ovalCentre(240, 240).toPoint());
    QWidget* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FormAbout") && w->isVisible()) about = w;
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // The picture box shows the picture made for twice the density, pixel for pixel, not
    // the ordinary one enlarged.
    auto* picture1 = about->findChild<QLabel*>(QStringLiteral("Picture1"));
    QCOMPARE(picture1->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(picture1->pixmap().size(), QSize(640, 480));
    const QImage shown = picture1->grab().toImage();
    const QImage fine =
        QImage(QStringLiteral(":/bazolit/about@2x.jpg")).convertToFormat(shown.format());
    const QPoint inset = picture1->contentsRect().topLeft() * 2;
    int differing = 0;
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7)
            if (shown.pixel(inset + QPoint(x, y)) != fine.pixel(x, y)) ++differing;
    QCOMPARE(differing, 0);

    // The icon beside the name: 16 × 16 in the layout, 32 × 32 drawn pixels.
    const auto* picture2 = about->findChild<QLabel*>(QStringLiteral("Picture2"));
    QCOMPARE(picture2->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(picture2->pixmap().size(), QSize(32, 32));
    QCOMPARE(picture2->size(), QSize(16, 16));
    // The window icon has a drawing of its own for a 16-pixel place at this density.
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
    about->close();
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BAZOLIT_TEST_DATA_DIR "/small_screen.json");
    QApplication app(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_density.moc"
