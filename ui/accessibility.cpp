/*
 * Supplies Qt's accessibility layer with interfaces for the calculator's painted keys, the frames
 * that hold them, selection-only lists, top-level windows and the invisible announcer, and words
 * what the display line holds. Qt calls the installed factory with a class name and an object; the
 * interfaces then read their objects live at each query rather than keeping copies. Changes to the
 * line take another path: lineWritten() or lineEdited() queues one review, which refreshes the
 * line's description and, if there is something to tell, stores the announcement and sends the
 * events that lead a client back to the announcer's interface for its name.
 */
#include "ui/accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <vector>

#include "ui/display_line.hpp"
#include "ui/oval_key.hpp"
#include "ui/shape_frame.hpp"
#include "ui/twips.hpp"

namespace bazolit {
namespace {

// The cast is unchecked: it relies on a key's frame being a ShapeFrame. The key must be alive, so
// callers that hold a QPointer test isValid() first.
ShapeFrame* frameOf(const OvalKey& key) {
    return static_cast<ShapeFrame*>(key.frame());
}

// The oval's rectangle in the frame's pixels.
QRectF ovalPixels(const OvalKey& key) {
    return twipsRectF(key.left(), key.top(), key.width(), key.height());
}

// One oval key: a push button without children, in its frame.
class OvalKeyAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit OvalKeyAccessible(OvalKey* key) : key_(key) {}

    // A client may still hold this interface after its key is gone. The QPointer then reads null,
    // and the methods that use the key return an empty answer instead of following it.
    bool isValid() const override { return !key_.isNull(); }
    QObject* object() const override { return key_; }
    QWindow* window() const override {
        return isValid() ? frameOf(*key_)->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(frameOf(*key_)) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? key_->accessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // Rounds outward to whole pixels, so the reported rectangle covers the whole oval: a span
        // from 10.5 to 43.5 becomes 10 to 44, 34 pixels wide. Only the corner is mapped to the
        // screen, since the size stays the same.
        const QRect pixels = ovalPixels(*key_).toAlignedRect();
        return QRect(frameOf(*key_)->mapToGlobal(pixels.topLeft()), pixels.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const ShapeFrame* frame = frameOf(*key_);
        // A black oval's digit is not in the base: the key is unavailable, though a press
        // still sends its digit (which the filter then takes out).
        state.disabled = !frame->isEnabled() || key_->fillStyle() == Fill::Transparent;
        state.invisible = !frame->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the class has two bases: a void pointer made from this directly
        // would not point at the action part, and the caller casts the result back without a
        // check.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Only the frame's enabled state stops a press. A transparent key is reported as disabled
        // by state(), yet its press goes through here.
        if (!isValid() || name != pressAction() || !frameOf(*key_)->isEnabled()) return;
        // A click at the oval's centre: the frame's press and release, as the mouse gives them.
        frameOf(*key_)->clickAt(ovalPixels(*key_).center());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<OvalKey> key_;
};

// A frame of oval keys: its child widgets other than the keys' captions (which would repeat
// the keys' names), then its keys.
class KeyFrameAccessible : public QAccessibleWidget {
public:
    explicit KeyFrameAccessible(ShapeFrame* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping) {}

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        // The list is rebuilt at each call, so an index holds only until the frame's children
        // change. child() and indexOfChild() walk the same list and therefore agree on the
        // numbering.
        const std::vector<QObject*> all = children();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const std::vector<QObject*> all = children();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Compares the objects behind the interfaces, not the interface pointers, so any
            // interface for the same object is found.
            if (all[i] == child->object()) return static_cast<int>(i);
        }
        return -1;
    }
    // Takes screen coordinates, as rect() gives them. The first match wins, so a child widget
    // comes before a key under the same point, and a key answers for its whole bounding rectangle,
    // corners outside the oval included.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* candidate = child(i);
            if (candidate != nullptr && candidate->rect().contains(x, y)) return candidate;
        }
        return nullptr;
    }

private:
    ShapeFrame* frame() const { return static_cast<ShapeFrame*>(widget()); }

    // Fixes the child order: widgets first, then keys in the order of ovals(). With one widget and
    // three keys, the widget is 0 and the keys are 1 to 3.
    std::vector<QObject*> children() const {
        std::vector<QObject*> all;
        for (QObject* o : frame()->children()) {
            // The cast gives null for children that are not widgets, and these are skipped; the
            // keys come in through the loop below. Child windows are left out because they are
            // top-level in their own right.
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && !w->isWindow() && !frame()->isCaption(w)) all.push_back(w);
        }
        for (OvalKey* key : frame()->ovals()) all.push_back(key);
        return all;
    }
};

// A list for selection only, named by its accessible name; its entry is its value.
class SelectionListAccessible : public QAccessibleWidget {
public:
    explicit SelectionListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        // Only the value is answered here. The name is left to QAccessibleWidget, which takes it
        // from the widget's accessible name and not from the current entry.
        if (t == QAccessible::Value) return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The drop-down's entries, as Qt's own interface has them.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == list()->view() ? 0 : -1;
    }
    // Opening, and the focus a screen reader asks for (AT-SPI's GrabFocus goes through it).
    QStringList actionNames() const override {
        if (!list()->isEnabled()) return {};
        return {showMenuAction(), pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        // Checked again although actionNames() offers nothing for a disabled list, since a client
        // can ask for an action by a name it learned earlier. Unknown names fall through and do
        // nothing.
        if (!list()->isEnabled()) return;
        if (name == showMenuAction() || name == pressAction()) {
            list()->showPopup();
        } else if (name == setFocusAction()) {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// The announcer: a notification without a place of its own, named with what it tells. It is
// reported invisible, as it is, between the instants it shows.
class AnnouncerAccessible : public QAccessibleInterface {
public:
    explicit AnnouncerAccessible(LineAnnouncer* announcer) : announcer_(announcer) {}

    bool isValid() const override { return !announcer_.isNull(); }
    QObject* object() const override { return announcer_; }
    QWindow* window() const override { return isValid() ? owner()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(owner()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? announcer_->announcement() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    // The cast holds because LineAnnouncer's constructor takes a QWidget and makes it the parent.
    // Call it only while announcer_ is set.
    QWidget* owner() const { return static_cast<QWidget*>(announcer_->parent()); }

    QPointer<LineAnnouncer> announcer_;
};

// A top-level window: a frame, as every desktop's windows are, and not the filler a plain
// widget would be. The main window's announcer is its last child.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // The announcer is no widget, so it is added to the base class's count. With three ordinary
    // children the count is 4 and the announcer has index 3; child() and indexOfChild() must keep
    // to the same numbering.
    int childCount() const override {
        return QAccessibleWidget::childCount() + (announcer() ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        if (LineAnnouncer* a = announcer(); a && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(a);
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (LineAnnouncer* a = announcer(); a && child && child->object() == a)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    // Looked up at each call, among direct children only. A window without an announcer gets null
    // here and behaves as a plain QAccessibleWidget.
    LineAnnouncer* announcer() const {
        return widget()->findChild<LineAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// Qt asks with the object's own class name first and then with those of its base classes, so a
// class derived from QComboBox also arrives here as one. The names must match the qualified class
// names exactly, for the casts rest on them. Qt takes ownership of the interface returned; null,
// as for an editable list, lets Qt go on to its own.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("bazolit::OvalKey")) {
        return new OvalKeyAccessible(static_cast<OvalKey*>(object));
    }
    if (className == QLatin1String("bazolit::ShapeFrame")) {
        return new KeyFrameAccessible(static_cast<ShapeFrame*>(object));
    }
    if (className == QLatin1String("bazolit::Form1") ||
        className == QLatin1String("bazolit::FormAbout")) {
        return new WindowAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("bazolit::LineAnnouncer")) {
        return new AnnouncerAccessible(static_cast<LineAnnouncer*>(object));
    }
    if (className == QLatin1String("QComboBox")) {
        auto* list = static_cast<QComboBox*>(object);
        if (!list->isEditable()) return new SelectionListAccessible(list);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    // The initialiser of a local static runs once, so repeated calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

std::optional<Operation> pendingOperation(const DisplayState& state) {
    // The flag alone is not enough: Oper must also be an operation, so that lineDescription() has
    // one to name.
    if (!state.OpPending || !isOperation(state.Oper)) return std::nullopt;
    return state.Oper;
}

LineAnnouncer::LineAnnouncer(QWidget& window, DisplayLine& line, const Calculator& calculator)
    : QObject(&window), line_(line), calculator_(calculator) {
    setObjectName(QStringLiteral("LineAnnouncer"));
    // Starting from the current base keeps the first announcement from naming a base that has not
    // changed.
    toldBase_ = calculator_.state().CurOsn;
    line_.setAccessibleDescription(lineDescription(calculator_.state()));
}

void LineAnnouncer::lineWritten() {
    // Set without comparing texts, so a write that leaves the same value is told again.
    changed_ = true;
    reviewLater();
}

void LineAnnouncer::lineEdited(LineEdit edit) {
    // A keystroke still queues a review, for the description's sake, but does not ask for an
    // announcement. Nor does it clear the flag, so a write in the same step is still told.
    if (edit == LineEdit::Other) changed_ = true;
    reviewLater();
}

void LineAnnouncer::reviewLater() {
    // A step writes the line several times (a key, then the filter); only what it leaves is
    // told, once it is done.
    if (reviewQueued_) return;
    reviewQueued_ = true;
    // A zero timer fires when control is back in the event loop, after the current step. With this
    // as its context, the call is dropped if the announcer is destroyed first.
    QTimer::singleShot(0, this, &LineAnnouncer::review);
}

void LineAnnouncer::review() {
    // Both flags are cleared before anything is told, so a write made in answer to told() queues a
    // review of its own instead of being lost.
    reviewQueued_ = false;
    const DisplayState& state = calculator_.state();
    const QString description = lineDescription(state);
    if (line_.accessibleDescription() != description) line_.setAccessibleDescription(description);

    if (!changed_) return;
    changed_ = false;
    QString announcement = spokenNumeral(line_.utf8Text());
    // The base is added only when it differs from the one last told: after a change from 10 to 16
    // the line is told as "1A, base 16", and the next value without a base. A review that returned
    // above leaves toldBase_ alone, so the change is still named with the next value told.
    if (state.CurOsn != toldBase_) {
        announcement = tr("%1, base %2").arg(announcement, QString::fromStdString(state.CurOsn));
        toldBase_ = state.CurOsn;
    }
    tell(announcement);
}

void LineAnnouncer::tell(const QString& announcement) {
    // Stored before the signal and the events, because the interface's text() reads it when a
    // client asks for the new name.
    announcement_ = announcement;
    emit told(announcement);
    if (!QAccessible::isActive()) return;
    // The name first, so that a client that keeps names hears the new one; then the show,
    // which is what a screen reader speaks.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString LineAnnouncer::spokenNumeral(std::string_view numeral) {
    if (numeral.empty()) return tr("empty");
    const bool negative = numeral.front() == '-';
    const std::size_t point = numeral.find('.');
    // The sign and the point do not count towards the limit: a numeral of 24 digits with both, 26
    // characters long, is still said as it is, and one of 25 digits is shortened.
    const std::size_t signs = (negative ? 1 : 0) + (point != std::string_view::npos ? 1 : 0);
    const std::size_t digits = numeral.size() - signs;
    if (digits <= kLongestSpoken) return QString::fromUtf8(numeral.data(), numeral.size());

    QStringList first;
    for (const char c : numeral) {
        if (c == '-' || c == '.') continue;
        first << QString(QLatin1Char(c));
        if (first.size() == 5) break;
    }
    // The count as the user's language groups it; the C locale (no language at all) groups
    // it as English does, so that millions read as such.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // The plural form is chosen by an int, so a larger count is capped at INT_MAX.
    const int count = static_cast<int>(std::min<std::size_t>(digits, INT_MAX));
    QString spoken;
    if (point == std::string_view::npos) {
        spoken = tr("%1 digits, starting %2", nullptr, count)
                     .arg(locale.toString(count), first.join(QLatin1Char(' ')));
    } else {
        // For a minus, 16 digits, the point and 14 digits, the size is 32 and the point is at 17,
        // which gives 32 - 17 - 1 = 14.
        const auto after = static_cast<int>(numeral.size() - point - 1);
        spoken =
            tr("%1 digits, %2 after the point, starting %3", nullptr, count)
                .arg(locale.toString(count), locale.toString(after), first.join(QLatin1Char(' ')));
    }
    return negative ? tr("minus %1").arg(spoken) : spoken;
}

QString LineAnnouncer::lineDescription(const DisplayState& state) {
    const QString base = QString::fromStdString(state.CurOsn);
    const std::optional<Operation> pending = pendingOperation(state);
    if (!pending) return tr("base %1").arg(base);
    // The operand goes through the same shortening as the line, so a very long one does not swell
    // the description.
    QString operand = spokenNumeral(state.Chislo1);
    // The kept operand is converted only when it is used; until then it is told as kept.
    if (state.Osn1 != state.CurOsn) {
        operand = tr("%1 in base %2").arg(operand, QString::fromStdString(state.Osn1));
    }
    QString operation;
    switch (*pending) {
        case Operation::Addition:
            operation = tr("plus");
            break;
        case Operation::Subtraction:
            operation = tr("minus");
            break;
        case Operation::Multiplication:
            operation = tr("times");
            break;
        // Takes whatever operation the cases above do not name, so a newly added one would be said
        // as a division until it has its own case.
        default:
            operation = tr("divided by");
            break;
    }
    return tr("base %1; pending %2 %3").arg(base, operand, operation);
}

}  // namespace bazolit
