// A monkey at the real window: a hundred thousand presses and releases at random points of
// the keypad and operator frames, with any mouse button, and between them option buttons,
// list picks from the keyboard, typed and pasted text (foreign characters too), editing
// keys, clicks into the display line, repeat-timer ticks, and now and then a click on the
// about key. After every action the display line must be a numeral of the base the selector
// shows, with the caret at the end unless only the caret was moved. An about window that
// opens must leave the main window deaf until it is closed, and close cleanly.
//
// The seed is printed; BAZOLIT_SEED repeats a run, BAZOLIT_MONKEY_EVENTS changes its length.

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <deque>
#include <random>
#include <string>

#include "support/knobs.hpp"
#include "ui/display_line.hpp"
#include "ui/form1.hpp"
#include "window_support.hpp"

namespace bazolit::robustness {

class MonkeyWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomUse();
};

namespace {

// The offscreen platform says for every about window it shows that it cannot raise it; a
// thousand such lines would hide whatever else the run has to say.
QtMessageHandler g_qtTestHandler = nullptr;
void withoutRaiseNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    g_qtTestHandler(type, context, message);
}

int eventsFromEnvironment() {
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("BAZOLIT_MONKEY_EVENTS", &ok);
    return ok && given > 0 ? given : 100000;
}

// The rectangle of the about oval in the operator frame, in pixels.
const QRectF kAboutOval(240 / 15.0, 240 / 15.0, 495 / 15.0, 375 / 15.0);

// A line longer than this is cleared: a chain of "*" squares the number at every press,
// and the monkey is about keys, not about long numbers (the long-numeral test has those).
constexpr qsizetype kLongestLine = 3000;

class Monkey {
public:
    Monkey(const WindowControls& controls, std::uint64_t seed) : c_(controls), random_(seed) {
        QObject::connect(c_.text1, &DisplayLine::edited, [this] { ++userEdits_; });
    }

    // One random action; true when it was a mouse press or release.
    bool act() {
        const int kind = pick(100);
        if (kind < 62) return mouse();
        if (kind < 70) {
            note("tick");
            c_.tick();
        } else if (kind < 75) {
            static const int options[] = {16, 10, 8, 2, 0};
            const int index = options[pick(5)];
            note("option " + std::to_string(index));
            c_.clickOption(index);
        } else if (kind < 79) {
            listKey();
        } else if (kind < 87) {
            const QString text = someText();
            note("type " + text.toStdString());
            c_.type(text);
        } else if (kind < 90) {
            const QString text = someText() + someText();
            note("paste " + text.toStdString());
            QApplication::clipboard()->setText(text);
            keyClick(c_.text1, Qt::Key_V, Qt::ControlModifier);
        } else if (kind < 96) {
            editKey();
        } else if (kind < 99) {
            note("click into the line");
            const QPointF pos(1 + pick(c_.text1->width() - 2), c_.text1->height() / 2.0);
            pressAt(c_.text1, pos, Qt::LeftButton);
            releaseAt(c_.text1, pos, Qt::LeftButton);
        } else {
            aboutClick();
        }
        return false;
    }

    // Lets go of a button still held, as the last action of a run.
    void releaseAll() {
        if (held_) releaseAt(held_, QPointF(0, 0), heldButton_);
        held_ = nullptr;
    }

    int userEdits() const { return userEdits_; }
    bool caretMoved() const { return caretMoved_; }
    void lineChanged() { caretMoved_ = false; }
    std::string recent() const {
        std::string out;
        for (const std::string& a : recent_) out += a + " | ";
        return out;
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    bool mouse() {
        if (held_) {
            // The release comes to the frame that had the press, wherever the pointer is.
            const QPointF pos = somePoint(held_, 40);
            note("release at " + describe(pos));
            releaseAt(held_, pos, heldButton_);
            held_ = nullptr;
            return true;
        }
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        held_ = pick(3) < 2 ? c_.frmNum : c_.frmOp;
        heldButton_ = buttons[pick(4)];
        const QPointF pos = somePoint(held_, 0);
        note(std::string(held_ == c_.frmNum ? "keypad" : "operators") + " press at " +
             describe(pos));
        pressAt(held_, pos, heldButton_);
        return true;
    }

    // A point of the frame, or up to `beyond` pixels outside it, at a half-pixel grid so
    // that oval edges are hit too.
    QPointF somePoint(QWidget* frame, int beyond) {
        const double x = (pick(2 * (frame->width() + 2 * beyond)) - 2 * beyond) / 2.0;
        const double y = (pick(2 * (frame->height() + 2 * beyond)) - 2 * beyond) / 2.0;
        return {x, y};
    }

    void listKey() {
        static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,       Qt::Key_Home,
                                       Qt::Key_End,  Qt::Key_PageDown, Qt::Key_PageUp,
                                       Qt::Key_2,    Qt::Key_3,        Qt::Key_7};
        const Qt::Key key = keys[pick(std::size(keys))];
        note("list key " + QKeySequence(key).toString().toStdString());
        keyClick(c_.systems, key);
    }

    void editKey() {
        struct Edit {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool movesCaret;
        };
        static const Edit edits[] = {
            {Qt::Key_Backspace, {}, false},
            {Qt::Key_Delete, {}, false},
            {Qt::Key_Left, {}, true},
            {Qt::Key_Home, {}, true},
            {Qt::Key_End, {}, true},
            {Qt::Key_Left, Qt::ShiftModifier, true},
            {Qt::Key_A, Qt::ControlModifier, true},
            {Qt::Key_Z, Qt::ControlModifier, false},
            {Qt::Key_X, Qt::ControlModifier, false},
            {Qt::Key_Y, Qt::ControlModifier, false},
        };
        const Edit& edit = edits[pick(10)];
        note("edit key " + QKeySequence(edit.key | edit.modifiers).toString().toStdString());
        keyClick(c_.text1, edit.key, edit.modifiers);
        if (edit.movesCaret) caretMoved_ = true;
    }

    void aboutClick() {
        // Somewhere inside the oval, press and release.
        QPointF pos;
        do {
            pos = QPointF(kAboutOval.left() + pick(66) / 2.0, kAboutOval.top() + pick(50) / 2.0);
        } while (std::pow((pos.x() - kAboutOval.center().x()) / (kAboutOval.width() / 2), 2) +
                     std::pow((pos.y() - kAboutOval.center().y()) / (kAboutOval.height() / 2), 2) >
                 1);
        releaseAll();
        note("about click at " + describe(pos));
        pressAt(c_.frmOp, pos, Qt::LeftButton);
        releaseAt(c_.frmOp, pos, Qt::LeftButton);
    }

    QString someText() {
        static const char* const pieces[] = {
            "0", "1", "7", "9", "a", "f", "z",  "A", "F",      "Z",      ".", ",", "-",  "+",
            " ", "x", "ß", "ı", "ſ", "٣", "１", "😀", "\u0301", "\u200F", "ﬀ", "İ", "\t",
        };
        QString text;
        const int length = 1 + pick(4);
        for (int i = 0; i < length; ++i) text += QString::fromUtf8(pieces[pick(std::size(pieces))]);
        if (pick(20) == 0) text += QChar(0xD800 + pick(0x800));  // a lone surrogate
        return text;
    }

    static std::string describe(QPointF pos) {
        return std::to_string(pos.x()).substr(0, 5) + "," + std::to_string(pos.y()).substr(0, 5);
    }

    void note(std::string action) {
        recent_.push_back(std::move(action));
        if (recent_.size() > 12) recent_.pop_front();
    }

    const WindowControls& c_;
    std::mt19937_64 random_;
    QWidget* held_ = nullptr;
    Qt::MouseButton heldButton_ = Qt::LeftButton;
    bool caretMoved_ = false;
    int userEdits_ = 0;
    std::deque<std::string> recent_;
};

}  // namespace

void MonkeyWindowTest::init() {
    openWindow();
}

void MonkeyWindowTest::cleanup() {
    closeWindow();
}

void MonkeyWindowTest::randomUse() {
    const std::uint64_t seed = knobs::testSeed();
    const int mouseEvents = eventsFromEnvironment();
    qInfo("monkey seed %llu (BAZOLIT_SEED=%llu repeats this run), %d presses and releases",
          static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
          mouseEvents);
    g_qtTestHandler = qInstallMessageHandler(withoutRaiseNotes);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_qtTestHandler); });
    Monkey monkey(*controls_, seed);
    QElapsedTimer clock;
    clock.start();
    int mouse = 0;
    int actions = 0;
    int aboutOpenings = 0;
    int lineChanges = 0;
    QSet<int> bases;
    while (mouse < mouseEvents) {
        const QString before = controls_->text1->text();
        const int editsBefore = monkey.userEdits();
        if (before.size() > kLongestLine) {
            monkey.releaseAll();
            controls_->clickKeypad(13);  // CE
        }
        mouse += monkey.act() ? 1 : 0;
        ++actions;
        if (actions % 64 == 0) QCoreApplication::processEvents();

        const QString line = controls_->text1->text();
        const int base = controls_->shownBase();
        const QByteArray where =
            QStringLiteral("seed %1, action %2, line \"%3\" in base %4; last: %5")
                .arg(seed)
                .arg(actions)
                .arg(line.left(80))
                .arg(base)
                .arg(QString::fromStdString(monkey.recent()))
                .toUtf8();
        QVERIFY2(base >= 2 && base <= 36, where.constData());
        QVERIFY2(isNumeralOf(line, base), where.constData());
        bases.insert(base);
        if (line != before) ++lineChanges;
        if (line != before || monkey.userEdits() != editsBefore) monkey.lineChanged();
        if (!monkey.caretMoved()) {
            QVERIFY2(controls_->text1->cursorPosition() == line.size(), where.constData());
        }

        if (QWidget* about = WindowControls::aboutWindow()) {
            ++aboutOpenings;
            monkey.releaseAll();
            QVERIFY2(!form_->isEnabled(),
                     "the main window is disabled while the about window is open");
            // The main window is deaf: a few more actions change nothing.
            const QString shown = controls_->text1->text();
            for (int i = 0, n = monkey.pick(8); i < n; ++i) mouse += monkey.act() ? 1 : 0;
            monkey.releaseAll();
            QVERIFY2(controls_->text1->text() == shown && controls_->shownBase() == base,
                     where.constData());
            about->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(form_->isEnabled(), "closing the about window enables the main window");
            QVERIFY2(!WindowControls::aboutWindow(), "the about window is gone");
            for (QWidget* w : QApplication::topLevelWidgets()) {
                QVERIFY2(w->objectName() != QStringLiteral("FormAbout"),
                         "no about window is left behind");
            }
        }
    }
    monkey.releaseAll();
    qInfo(
        "%d actions (%d presses and releases) in %lld ms: the line changed %d times, %lld bases "
        "were shown, the about window opened and closed %d times",
        actions, mouse, static_cast<long long>(clock.elapsed()), lineChanges,
        static_cast<long long>(bases.size()), aboutOpenings);
    QVERIFY(aboutOpenings > 0);
}

}  // namespace bazolit::robustness

int main(int argc, char** argv) {
    return bazolit::robustness::runWindowTest<bazolit::robustness::MonkeyWindowTest>(argc, argv);
}

#include "window_monkey_test.moc"
