/*
 * Drives the main window for the widget tests. tap() turns a token into a key index, the index
 * into a corner in twips, and the corner into the centre of an oval in pixels, which it clicks
 * inside the key's frame. WindowTest holds the window in form_ from openWindow() to closeWindow(),
 * and its finders search below form_, so they may be called only between the two.
 */
#include "ui_test_support.hpp"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/twips.hpp"

namespace uitest {
namespace {

void sendMouse(QEvent::Type type, QWidget* widget, QPointF pos, Qt::MouseButton button) {
    // A press counts its own button as held; after a release nothing is held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The option buttons share one object name and differ in their "index" property, which is the
// base, or 0 for Other. Gives null when no button has the index.
QWidget* optionButton(QWidget* form, int index) {
    for (QRadioButton* button : form->findChildren<QRadioButton*>(QStringLiteral("OptPerevod")))
        if (button->property("index").toInt() == index) return button;
    return nullptr;
}

}  // namespace

QPointF twipsPoint(double x, double y) {
    return {bazolit::twipsToPixels(x), bazolit::twipsToPixels(y)};
}

QPointF ovalCentre(double left, double top) {
    // Half of 495 and of 375: the key at 240, 2160 has its centre at 487.5, 2347.5.
    return twipsPoint(left + 247.5, top + 187.5);
}

// The order is that of the keypad tokens in tap(): the digits 0 to 9, then point, C, BS, CE and
// sign. The index is not checked.
QPointF keypadKey(int index) {
    static const QPointF places[15] = {
        {240, 2640},  {240, 2160},  {960, 2160}, {1680, 2160}, {240, 1680},
        {960, 1680},  {1680, 1680}, {240, 1200}, {960, 1200},  {1680, 1200},
        {1680, 2640}, {1680, 480},  {240, 480},  {960, 480},   {960, 2640},
    };
    return places[index];
}

QPointF operatorKey(int index) {
    // The operators stand in one column, from "=" at 2640 upwards to "/" at 720.
    return {240, 2640 - 480.0 * index};
}

QPointF aboutKey() {
    return {240, 240};
}

void pressAt(QWidget* widget, QPointF pos, Qt::MouseButton button) {
    sendMouse(QEvent::MouseButtonPress, widget, pos, button);
}

void releaseAt(QWidget* widget, QPointF pos, Qt::MouseButton button) {
    sendMouse(QEvent::MouseButtonRelease, widget, pos, button);
}

QColor colourAt(QWidget* widget, QPointF pos) {
    return widget->grab().toImage().pixelColor(pos.toPoint());
}

QString tap(QWidget* form, const QString& token) {
    static const QStringList keypad = {"0", "1", "2", "3", "4",  "5",  "6",   "7",
                                       "8", "9", ".", "C", "BS", "CE", "sign"};
    static const QStringList operators = {"=", "+", "-", "*", "/"};
    static const QHash<QString, int> options = {
        {"Hex", 16}, {"Dec", 10}, {"Oct", 8}, {"Bin", 2}, {"Other", 0}};
    if (const int k = keypad.indexOf(token); k >= 0) {
        const QPointF key = keypadKey(k);
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("frmNum")), Qt::LeftButton, {},
                          ovalCentre(key.x(), key.y()).toPoint());
    } else if (const int k = operators.indexOf(token); k >= 0) {
        const QPointF key = operatorKey(k);
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("frmOp")), Qt::LeftButton, {},
                          ovalCentre(key.x(), key.y()).toPoint());
    } else if (QWidget* button = optionButton(form, options.value(token, -1))) {
        // On the round indicator at the button's left.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    } else {
        qFatal("unknown key token %s", qPrintable(token));
    }
    return displayLine(form)->text();
}

bazolit::DisplayLine* displayLine(QWidget* form) {
    return form->findChild<bazolit::DisplayLine*>(QStringLiteral("Text1"));
}

void WindowTest::openWindow(Wait wait) {
    // Stored before the wait, so that closeWindow() deletes the window even when it never appears.
    form_ = new bazolit::Form1;
    form_->show();
    if (wait == Wait::Active) {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }
}

void WindowTest::closeWindow() {
    delete form_;
    form_ = nullptr;
    // Objects waiting for deleteLater() are deleted now, rather than whenever an event loop next
    // runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* WindowTest::frame(const char* name) const {
    return form_->findChild<QWidget*>(QString::fromLatin1(name));
}

bazolit::DisplayLine* WindowTest::text1() const {
    return displayLine(form_);
}

QComboBox* WindowTest::systems() const {
    return form_->findChild<QComboBox*>(QStringLiteral("Systems"));
}

QTimer* WindowTest::tmr1() const {
    return form_->findChild<QTimer*>(QStringLiteral("tmr1"));
}

}  // namespace uitest
