// The main window as assistive technology's interfaces give it, in process: the windows as
// frames, the oval keys as named push buttons at their ovals' places whose action clicks
// them and which are unavailable when their digit is not in the base, the list by its name,
// an option chosen by its toggle action, and what a screen reader is told after each step:
// the new value, and the base and pending operation in the line's description. (tests/ui/
// atspi/ reads the same over AT-SPI.)

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "ui/accessibility.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "ui/twips.hpp"
#include "ui_test_support.hpp"

using namespace uitest;

// Drives the main window and checks what QAccessible reports about it, with no assistive
// technology running. The window is opened and closed around each test, and a listener on its
// LineAnnouncer collects every told text in a list that the tests read step by step. Keys are
// looked up by accessible name within their frame and worked through their action interface, while
// other input goes through simulated clicks and key presses. Results are then read from the
// display line, the accessible interfaces or the collected texts.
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
    void windowsAreFramesAndPicturesNamed();
    void digitKeysTheBaseLacksAreUnavailable();
    void stepsAreHeard();
    void longValuesAreHeardAsASummary_data();
    void longValuesAreHeardAsASummary();
    void descriptionAndTooltipTellThePendingOperation();

private:
    // The accessible button with this name among the direct children of the named frame, or null
    // when there is none. Names are matched exactly, so "1" does not find another key.
    QAccessibleInterface* key(const char* frameName, const QString& name) const;
    // What was told since the last call, each as the window's notification is named when it
    // shows (the AT-SPI test hears the same through the bridge).
    QStringList heard();

    // Filled by the listener that init() connects and emptied by heard(); texts stay in the order
    // they were told.
    QStringList said_;
};

void AccessibilityTest::init() {
    openWindow(Wait::Active);
    // One test object serves all the tests, and most of them never call heard(), so texts left
    // from an earlier test would otherwise show up in this one.
    said_.clear();
    auto* announcer = form_->findChild<bazolit::LineAnnouncer*>();
    QVERIFY(announcer != nullptr);
    // A failed QCOMPARE in here returns from the lambda alone: the test is marked as failed, the
    // text is not added to said_, and the test body runs on.
    connect(announcer, &bazolit::LineAnnouncer::told, this, [this, announcer](const QString& told) {
        // What the notification itself tells assistive technology.
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->parent()->object(), form_);
        QCOMPARE(notification->text(QAccessible::Name), told);
        said_ << told;
    });
}

void AccessibilityTest::cleanup() {
    closeWindow();
}

QStringList AccessibilityTest::heard() {
    // Each step is told once it is done, from the event loop.
    QCoreApplication::processEvents();
    // Swapping with an empty list hands over the texts and clears said_ in one go, so a second
    // call with no step between gives an empty list.
    QStringList now;
    now.swap(said_);
    return now;
}

QAccessibleInterface* AccessibilityTest::key(const char* frameName, const QString& name) const {
    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(frameName));
    // A frame that is missing, or has no accessible interface, ends the loop before its first
    // pass, and the caller gets null.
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

    // The position in this list is the key's index for keypadKey(), so the order matters: "Point"
    // is 10 and "Change sign" is 14. The operators below pair with operatorKey() in the same way,
    // from "Equals" at 0.
    const char* keypadNames[] = {"0", "1", "2",     "3", "4",         "5",  "6",          "7",
                                 "8", "9", "Point", "C", "Backspace", "CE", "Change sign"};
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
    // An oval's place is 495 by 375 twips, which is 33 by 25 pixels at 96 dpi. toAlignedRect()
    // takes the smallest whole-pixel rectangle that holds it, so a corner between pixels widens
    // the place rather than cutting it.
    const QRect place = bazolit::twipsRectF(oval.x(), oval.y(), 495, 375).toAlignedRect();
    // Accessible rectangles are in screen coordinates, so the place within the frame has to be
    // mapped before the two are compared.
    QCOMPARE(button->rect(), QRect(frame->mapToGlobal(place.topLeft()), place.size()));
    // Comparing the whole list also proves that the key offers no action besides the press.
    QCOMPARE(button->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(button->parent()->object(), frame);
}

// Works out 12 + 3 = 15 through press actions alone, with no mouse or key event sent by the test.
void AccessibilityTest::pressActionsClickTheKeys() {
    const QString press = QAccessibleActionInterface::pressAction();
    for (const char* name : {"1", "2"}) key("frmNum", name)->actionInterface()->doAction(press);
    key("frmOp", "Plus")->actionInterface()->doAction(press);
    key("frmNum", "3")->actionInterface()->doAction(press);
    key("frmOp", "Equals")->actionInterface()->doAction(press);
    QCOMPARE(text1()->text(), QStringLiteral("15"));
    // Released as well: the keys are at rest and the repeat has stopped.
    QWidget* keypad = frame("frmNum");
    // The key "3" was the last digit pressed, so its colour shows whether the press action also
    // let go of it.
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
    QRadioButton* hex = nullptr;
    // The option buttons share one object name, so the caption is what tells them apart.
    for (QRadioButton* b : form_->findChildren<QRadioButton*>(QStringLiteral("OptPerevod")))
        if (b->text() == QStringLiteral("Hex")) hex = b;
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(hex);
    QCOMPARE(option->role(), QAccessible::RadioButton);
    // The toggle action has to do the conversion as well as set the mark: 255 in base 10 becomes
    // FF.
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(hex->isChecked());
    QCOMPARE(text1()->text(), QStringLiteral("FF"));
    // A click still converts, through its own road.
    QCOMPARE(tap(form_, "Dec"), QStringLiteral("255"));
}

void AccessibilityTest::windowsAreFramesAndPicturesNamed() {
    QCOMPARE(QAccessible::queryAccessibleInterface(form_)->role(), QAccessible::Window);
    QTest::mouseClick(frame("frmOp"), Qt::LeftButton, {}, ovalCentre(240, 240).toPoint());
    QWidget* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FormAbout") && w->isVisible()) about = w;
    QVERIFY(about != nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(about);
    QCOMPARE(window->role(), QAccessible::Window);
    // Counting the graphics keeps the name check from passing on a window that exposes none.
    int pictures = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() != QAccessible::Graphic) continue;
        ++pictures;
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(),
                 qPrintable(child->object()->objectName()));
    }
    QCOMPARE(pictures, 2);
    about->close();
}

void AccessibilityTest::digitKeysTheBaseLacksAreUnavailable() {
    const auto unavailable = [this](int digit) {
        return key("frmNum", QString::number(digit))->state().disabled;
    };
    tap(form_, "Bin");
    // In base 2 the keys 0 and 1 stay available and 2 to 9 do not; in base 8, further down, only 8
    // and 9 are unavailable.
    for (int digit = 0; digit <= 9; ++digit) QCOMPARE(unavailable(digit), digit >= 2);
    // Unavailable, not dead: the key still sends its digit, which the filter takes out.
    const QString press = QAccessibleActionInterface::pressAction();
    key("frmNum", "1")->actionInterface()->doAction(press);
    key("frmNum", "9")->actionInterface()->doAction(press);
    // Both presses went through, yet only the 1 is in the line.
    QCOMPARE(text1()->text(), QStringLiteral("1"));
    tap(form_, "Oct");
    for (int digit = 0; digit <= 9; ++digit) QCOMPARE(unavailable(digit), digit >= 8);
}

void AccessibilityTest::stepsAreHeard() {
    // Each step, and what is heard after it: nothing for a character typed or deleted in the
    // line (the screen reader says that key itself).
    const QList<std::pair<QString, QStringList>> steps = {
        {"1", {"1"}},
        {"+", {"1"}},
        {"2", {"2"}},
        {"=", {"3"}},
        {"Hex", {"3, base 16"}},
        {"C", {"empty"}},
        {"7", {"7"}},
        {"Other", {"7, base 10"}},
        {"list down", {"7, base 11"}},
        {"type 8", {}},
        {"type Backspace", {}},
        {"paste 123", {"7123"}},
        {"paste 123456789012345678901234567890", {"34 digits, starting 7 1 2 3 1"}},
        {"CE", {"empty"}},
        {"undo", {"34 digits, starting 7 1 2 3 1"}},
        {"redo", {"empty"}},
    };
    for (const auto& [step, expected] : steps) {
        // Steps with a word of their own are handled by the branches here; whatever is left is the
        // caption of a key or an option and goes to tap().
        if (step == QLatin1String("undo") || step == QLatin1String("redo")) {
            QTest::keyClick(text1(), step == QLatin1String("undo") ? Qt::Key_Z : Qt::Key_Y,
                            Qt::ControlModifier);
        } else if (step == QLatin1String("list down")) {
            // Key events are sent straight to the widget, but the focus is moved first, as it
            // would be for a user working the list.
            systems()->setFocus();
            QTest::keyClick(systems(), Qt::Key_Down);
        } else if (step.startsWith(QLatin1String("type "))) {
            text1()->setFocus();
            const QString typed = step.mid(5);
            if (typed == QLatin1String("Backspace")) {
                QTest::keyClick(text1(), Qt::Key_Backspace);
            } else {
                QTest::keyClicks(text1(), typed);
            }
        } else if (step.startsWith(QLatin1String("paste "))) {
            QGuiApplication::clipboard()->setText(step.mid(6));
            text1()->paste();
        } else {
            tap(form_, step);
        }
        // The lists must match in full, so a text told twice, or one told after a silent step,
        // fails just as a missing one does.
        QCOMPARE(heard(), expected);
    }
}

void AccessibilityTest::longValuesAreHeardAsASummary_data() {
    QTest::addColumn<QString>("numeral");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("empty") << ""
                           << "empty";
    QTest::newRow("short, signed, with a point") << "-12.5"
                                                 << "-12.5";
    // 24 and 25 digits stand on the two sides of the limit: the first is read out whole, the
    // second as a count with its first five digits.
    QTest::newRow("24 digits, the longest said as it is")
        << QString(24, QLatin1Char('7')) << QString(24, QLatin1Char('7'));
    QTest::newRow("25 digits") << QStringLiteral("12345") + QString(20, QLatin1Char('0'))
                               << "25 digits, starting 1 2 3 4 5";
    QTest::newRow("two million digits")
        << QStringLiteral("12345") + QString(1'999'995, QLatin1Char('9'))
        << "2,000,000 digits, starting 1 2 3 4 5";
    // The sign and the point are not counted as digits: 16 before the point and 14 after it make
    // 30.
    QTest::newRow("signed, with a point")
        << QStringLiteral("-1") + QString(15, QLatin1Char('0')) + "." +
               QString(14, QLatin1Char('3'))
        << "minus 30 digits, 14 after the point, starting 1 0 0 0 0";
    // With nothing before the point, all 30 digits count as after it, and the starting digits are
    // taken from there.
    QTest::newRow("the first digits after the point")
        << QStringLiteral(".1") + QString(29, QLatin1Char('0'))
        << "30 digits, 30 after the point, starting 1 0 0 0 0";
}

void AccessibilityTest::longValuesAreHeardAsASummary() {
    QFETCH(QString, numeral);
    QFETCH(QString, spoken);
    // The numeral is handed straight to spokenNumeral() and never enters the display line, so even
    // the two million digits test the wording alone.
    QCOMPARE(bazolit::LineAnnouncer::spokenNumeral(numeral.toStdString()), spoken);
}

void AccessibilityTest::descriptionAndTooltipTellThePendingOperation() {
    const auto description = [this] {
        // Lets pending events run first, so that the description is read after the step has been
        // dealt with.
        QCoreApplication::processEvents();
        return QAccessible::queryAccessibleInterface(text1())->text(QAccessible::Description);
    };
    const auto tooltip = [this] {
        const QPoint at(text1()->width() / 2, text1()->height() / 2);
        // The help event is sent directly, which asks for the tooltip at once instead of waiting
        // for the pointer to rest on the line.
        QHelpEvent event(QEvent::ToolTip, at, text1()->mapToGlobal(at));
        QApplication::sendEvent(text1(), &event);
        return QToolTip::text();
    };
    QCOMPARE(description(), QStringLiteral("base 10"));
    tap(form_, "Hex");
    text1()->setFocus();
    // Typed in lower case; the description and the tooltip both give it as 1A.
    QTest::keyClicks(text1(), "1a");
    tap(form_, "+");
    QCOMPARE(description(), QStringLiteral("base 16; pending 1A plus"));
    QVERIFY2(tooltip().endsWith(QStringLiteral("\nPending: 1A +")), qPrintable(tooltip()));
    // The kept operand is converted only when it is used, and told as it was kept.
    tap(form_, "Dec");
    // The line is now in base 10 while the operand was kept in base 16, so the operand's own base
    // has to be named; above, where the two agreed, it was left out.
    QCOMPARE(description(), QStringLiteral("base 10; pending 1A in base 16 plus"));
    QVERIFY2(tooltip().endsWith(QStringLiteral("\nPending: 1A + (base 16)")),
             qPrintable(tooltip()));
    tap(form_, "4");
    tap(form_, "=");
    // 1A in base 16 is 26, and 26 + 4 = 30. Had the kept operand not been converted, the sum could
    // not come out so.
    QCOMPARE(text1()->text(), QStringLiteral("30"));
    QCOMPARE(description(), QStringLiteral("base 10"));
    QVERIFY(!tooltip().contains(QStringLiteral("Pending")));
    // The tooltip belongs to the application rather than to this test, so it is taken down before
    // the next one starts.
    QToolTip::hideText();
}

int runAccessibilityTests(int argc, char** argv) {
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
