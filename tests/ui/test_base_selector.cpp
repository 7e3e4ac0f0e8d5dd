// The base selector as a user meets it: option buttons that take a click anywhere in their
// place, and a list of bases whose entries can be read, opened, closed and disabled.

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/twips.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

namespace {

// The relative luminance of a colour, and the contrast ratio of two, as the web's
// accessibility guidelines define them: 1:1 for equal colours, 21:1 for black on white.
double luminance(QColor colour) {
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a reader sees in one area of a picture: the background (the colour of most of its
// pixels) and the text (the pixel that stands out from that background the most, which is
// a glyph's full-coverage core rather than its smoothed edge).
struct Legibility {
    QColor background;
    QColor text;
    double ratio;
};

Legibility readArea(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    Legibility seen{QColor(background), QColor(background), 1};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(QColor(it.key()), seen.background);
        if (ratio > seen.ratio) seen.text = QColor(it.key()), seen.ratio = ratio;
    }
    return seen;
}

// A rectangle of device pixels in an image grabbed from a widget at its pixel ratio.
QRect onImage(const QImage& image, const QRect& logical) {
    const qreal ratio = image.devicePixelRatio();
    return QRect((QPointF(logical.topLeft()) * ratio).toPoint(),
                 (QSizeF(logical.size()) * ratio).toSize());
}

}  // namespace

class BaseSelectorTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void optionRectangleCorners_data();
    void optionRectangleCorners();
    void openedListIsPeachAndReadable();
    void disabledListStaysReadable();

private:
};

void BaseSelectorTest::init() {
    openWindow();
}

void BaseSelectorTest::cleanup() {
    closeWindow();
}

void BaseSelectorTest::optionRectangleCorners_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");     // in frmSys, pixels at 96 dpi
    QTest::addColumn<QString>("before");  // the option chosen before the click
    QTest::addColumn<QString>("shown");   // "12" typed in base 10, after the click

    struct Option {
        const char* caption;
        double left, width;
        const char* before;
        const char* shown;
    };
    const Option options[] = {
        {"Hex", 120, 615, "Oct", "C"},     {"Dec", 840, 615, "Oct", "12"},
        {"Oct", 1560, 615, "Hex", "14"},   {"Bin", 2280, 615, "Oct", "1100"},
        {"Other", 3000, 975, "Oct", "12"},  // the list still shows "10"
    };
    for (const Option& option : options) {
        const QRect place = bazolit::twipsRect(option.left, 240, option.width, 375);
        const QPoint corners[] = {place.topLeft(), place.topRight(), place.bottomLeft(),
                                  place.bottomRight()};
        const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s, %s", option.caption, names[i])
                << option.caption << QRect(corners[i], QSize(1, 1)) << option.before
                << option.shown;
        }
    }
}

void BaseSelectorTest::optionRectangleCorners() {
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QString, before);
    QFETCH(QString, shown);
    QCOMPARE(place.size(), QSize(1, 1));
    for (const char* key : {"1", "2"}) tap(form_, key);
    tap(form_, before);

    // The click goes where the window system would send it: to the widget on top there.
    auto* frmSys = frame("frmSys");
    const QPoint corner = place.topLeft();
    QWidget* target = frmSys->childAt(corner);
    QVERIFY2(target != nullptr, "nothing at the corner");
    QCOMPARE(target->objectName(), QStringLiteral("OptPerevod"));
    auto* button = qobject_cast<QRadioButton*>(target);
    QCOMPARE(button->text(), caption);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(frmSys, corner));
    QVERIFY(button->isChecked());
    QCOMPARE(text1()->text(), shown);
}

void BaseSelectorTest::openedListIsPeachAndReadable() {
    tap(form_, "Other");
    QComboBox* list = systems();
    QVERIFY(list->isEnabled());
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QImage image = view->viewport()->grab().toImage();

    // Every entry in sight: peach with black text, and the current one, "10", in a colour
    // of its own that its text stands out from.
    const QModelIndex current = list->model()->index(list->currentIndex(), 0);
    int entries = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QRect rect = view->visualRect(index);
        if (!view->viewport()->rect().contains(rect)) continue;
        ++entries;
        const Legibility seen = readArea(image, onImage(image, rect));
        const QString row_ = list->itemText(row);
        if (index == current) {
            QVERIFY2(seen.background != kPeach, qPrintable(row_));
            QVERIFY2(
                seen.ratio >= 4.5,
                qPrintable(QStringLiteral("current entry %1: %2:1").arg(row_).arg(seen.ratio)));
        } else {
            QCOMPARE(seen.background, kPeach);
            QVERIFY2(seen.ratio >= 4.5,
                     qPrintable(QStringLiteral("entry %1: %2:1").arg(row_).arg(seen.ratio)));
        }
    }
    QVERIFY2(entries >= 5, "too few entries in sight");
    QVERIFY(view->viewport()->rect().contains(view->visualRect(current)));
    list->hidePopup();
}

void BaseSelectorTest::disabledListStaysReadable() {
    QComboBox* list = systems();
    QVERIFY(!list->isEnabled());
    const QImage image = list->grab().toImage();
    // The field left of the arrow, inside the border.
    const QRect field(2, 2, list->width() - list->height() - 2, list->height() - 4);
    const Legibility seen = readArea(image, onImage(image, field));
    QCOMPARE(seen.background, kPeach);
    QVERIFY2(seen.ratio >= 3, qPrintable(QStringLiteral("%1:1").arg(seen.ratio)));
    // Still plainly the dimmer one: the enabled list's text stands out more.
    tap(form_, "Other");
    const QImage enabled = list->grab().toImage();
    QVERIFY(readArea(enabled, onImage(enabled, field)).ratio > seen.ratio);
}

int runBaseSelectorTests(int argc, char** argv) {
    BaseSelectorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_base_selector.moc"
