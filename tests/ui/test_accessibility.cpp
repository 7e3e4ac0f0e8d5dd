// The main window as assistive technology's interfaces give it, in process: the oval keys as
// named push buttons at their ovals' places whose action clicks them, the list by its name,
// and an option chosen by its toggle action. (tests/ui/atspi/ reads the same over AT-SPI.)

#include <QAccessible>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/twips.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

// Checks the window through QAccessible interfaces alone, so names, places, roles and actions are
// read as a screen reader would get them. init() and cleanup() give each test row a window of its
// own, so nothing typed in one row reaches the next. key() finds a button by its frame and name,
// and the tests either compare its properties or run its action and read the result from the
// display.
class AccessibilityTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysAreNamedButtonsAtTheirOvals_data();
    void keysAreNamedButtonsAtTheirOvals();
    void pressActionsClickTheKeys();
    void listIsNamedBase();
    void toggledOptionConverts();

private:
    QAccessibleInterface* key(const char* frameName, const QString& name) const;
};

void AccessibilityTest::init() {
    openWindow();
}

void AccessibilityTest::cleanup() {
    closeWindow();
}

// Searches only the direct children of the frame's interface and returns the first button whose
// name matches exactly. The result is nullptr when the frame has no interface or no child matches.
QAccessibleInterface* AccessibilityTest::key(const char* frameName, const QString& name) const {
    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(frameName));
    for (int i = 0; frame != nullptr && i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        if (child->role() == QAccessible::Button && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

void AccessibilityTest::keysAreNamedButtonsAtTheirOvals_data() {
    QTest::addColumn<QString>("frameName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("oval");  // top-left corner, twips

    const char* keypadNames[] = {"0", "1", "2",     "3", "4",         "5",  "6",          "7",
                                 "8", "9", "Point", "C", "Backspace", "CE", "Change sign"};
    // The position in the array is also the key's index for keypadKey(), so the names must stay in
    // index order: "Point" is 10 and "Change sign" is 14.
    for (int i = 0; i <= 14; ++i)
        QTest::addRow("%s", keypadNames[i]) << "frmNum" << keypadNames[i] << keypadKey(i);
    const char* operatorNames[] = {"Equals", "Plus", "Minus", "Multiply", "Divide"};
    for (int i = 0; i <= 4; ++i)
        QTest::addRow("%s", operatorNames[i]) << "frmOp" << operatorNames[i] << operatorKey(i);
    QTest::newRow("About") << "frmOp"
                           << "About" << aboutKey();
}

void AccessibilityTest::keysAreNamedButtonsAtTheirOvals() {
    QFETCH(QString, frameName);
    QFETCH(QString, name);
    QFETCH(QPointF, oval);
    QAccessibleInterface* button = key(qPrintable(frameName), name);
    QVERIFY(button != nullptr);
    QWidget* frame = form_->findChild<QWidget*>(frameName);
    // An oval is 495 by 375 twips, which is 33 by 25 pixels at 96 dpi (15 twips to a pixel).
    // toAlignedRect() rounds outwards, so a fractional corner gives the smallest whole-pixel
    // rectangle around the oval.
    const QRect place = bazolit::twipsRectF(oval.x(), oval.y(), 495, 375).toAlignedRect();
    // Accessible rectangles are in screen coordinates, so the frame's own coordinates are mapped
    // before comparing.
    QCOMPARE(button->rect(), QRect(frame->mapToGlobal(place.topLeft()), place.size()));
    QCOMPARE(button->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(button->parent()->object(), frame);
}

void AccessibilityTest::pressActionsClickTheKeys() {
    const QString press = QAccessibleActionInterface::pressAction();
    // Enters 12 + 3 = by actions alone, so 15 shows that each press reached its key once and in
    // order.
    for (const char* name : {"1", "2"}) key("frmNum", name)->actionInterface()->doAction(press);
    key("frmOp", "Plus")->actionInterface()->doAction(press);
    key("frmNum", "3")->actionInterface()->doAction(press);
    key("frmOp", "Equals")->actionInterface()->doAction(press);
    QCOMPARE(text1()->text(), QStringLiteral("15"));
    // Released as well: the keys are at rest and the repeat has stopped.
    QWidget* keypad = frame("frmNum");
    QCOMPARE(colourAt(keypad, ovalCentre(keypadKey(3).x(), keypadKey(3).y())), kLightBlue);
    QVERIFY(!tmr1()->isActive());
}

void AccessibilityTest::listIsNamedBase() {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(systems());
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Base"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("10"));
}

void AccessibilityTest::toggledOptionConverts() {
    for (const char* digit : {"2", "5", "5"}) tap(form_, digit);
    // The option buttons share one object name, so the caption is what tells Hex from the others.
    QRadioButton* hex = nullptr;
    for (QRadioButton* b : form_->findChildren<QRadioButton*>(QStringLiteral("OptPerevod")))
        if (b->text() == QStringLiteral("Hex")) hex = b;
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(hex);
    QCOMPARE(option->role(), QAccessible::RadioButton);
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(hex->isChecked());
    // 255 is 15 * 16 + 15, hence FF: the toggle must convert the number as well as check the
    // button.
    QCOMPARE(text1()->text(), QStringLiteral("FF"));
    // A click still converts, through its own road.
    QCOMPARE(tap(form_, "Dec"), QStringLiteral("255"));
}

int runAccessibilityTests(int argc, char** argv) {
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
