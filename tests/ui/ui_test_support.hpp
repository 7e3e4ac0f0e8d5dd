#pragma once
// What the widget tests share: a fresh main window for each test function, the key places as
// the layout gives them, mouse presses at exact points, and reading the colour a user sees.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace bazolit {
class DisplayLine;
class Form1;
}  // namespace bazolit
class QComboBox;
class QTimer;
class QWidget;

namespace uitest {

// The colours a user must see, written out here rather than taken from the window's own
// header, so that a wrong value there fails the tests; and the black of a frame's back, which
// a transparent key shows.
inline const QColor kLightBlue(0x80, 0x80, 0xFF);
inline const QColor kPaleBlue(0xC0, 0xC0, 0xFF);
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kPaleRed(0xFF, 0xC0, 0xC0);
inline const QColor kGreen(0x00, 0xFF, 0x00);
inline const QColor kPaleGreen(0xC0, 0xFF, 0xC0);
inline const QColor kYellow(0xFF, 0xFF, 0x00);
inline const QColor kPaleYellow(0xFF, 0xFF, 0xC0);
inline const QColor kPeach(0xFF, 0xE0, 0xC0);
inline const QColor kBlack(0x00, 0x00, 0x00);

// A point given in twips, in the pixels of the frame it lies in.
QPointF twipsPoint(double x, double y);
// The centre of the 495 × 375 oval whose rectangle starts at left, top (twips).
QPointF ovalCentre(double left, double top);
// The top-left corner (twips) of keypad key index (0..14), operator key index (0..4), and
// the about key.
QPointF keypadKey(int index);
QPointF operatorKey(int index);
QPointF aboutKey();

// Mouse presses and releases at exact points. QTest's mouse functions take whole pixels,
// and the edges of an oval lie on half pixels; these send the same events with a QPointF.
void pressAt(QWidget* widget, QPointF pos, Qt::MouseButton button = Qt::LeftButton);
void releaseAt(QWidget* widget, QPointF pos, Qt::MouseButton button = Qt::LeftButton);

// The colour the widget shows at pos, from a fresh rendering of it.
QColor colourAt(QWidget* widget, QPointF pos);

// Clicks one key of the main window form, as a user would, and returns the display line
// afterwards. Tokens: "0".."9", "." (point), "C", "BS", "CE", "sign"; "=", "+", "-", "*",
// "/"; "Hex", "Dec", "Oct", "Bin", "Other" (option buttons).
QString tap(QWidget* form, const QString& token);

// The display line of form.
bazolit::DisplayLine* displayLine(QWidget* form);

// The base of the Qt Test objects that drive one main window, a fresh one for every test
// function: the test's init() calls openWindow(), its cleanup() closeWindow().
class WindowTest : public QObject {
protected:
    // How far a new window is waited for: shown on the screen, or also active with the
    // keyboard focus (for tests that type).
    enum class Wait { Exposed, Active };

    // Shows a new main window as form_ and waits for it; fails the test when it never comes.
    void openWindow(Wait wait = Wait::Exposed);
    // Deletes form_, and what it left to be deleted later (a closed about window).
    void closeWindow();

    // The window's widgets, found by their names as a user would name them.
    QWidget* frame(const char* name) const;  // "frmNum", "frmOp", "frmSys"
    bazolit::DisplayLine* text1() const;
    QComboBox* systems() const;
    QTimer* tmr1() const;

    bazolit::Form1* form_ = nullptr;
};

}  // namespace uitest
