/*
 * Describes the painted keys, their frames and the selection-only lists to assistive technology.
 * Once installAccessibility() has registered interfaceFor(), Qt calls that with a class name and
 * an object and gets the matching interface back. A frame's interface lists its child widgets and
 * then its keys; a key's interface goes back through its frame for its place, its state and its
 * click. Lists and states are read afresh at each call, so an index holds only until the frame's
 * children change.
 */
#include "ui/accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "ui/oval_key.hpp"
#include "ui/shape_frame.hpp"
#include "ui/twips.hpp"

namespace bazolit {
namespace {

// Reads the key, so callers check isValid() first. The cast is unchecked: a key's frame has to be
// a ShapeFrame.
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

    bool isValid() const override { return !key_.isNull(); }
    QObject* object() const override { return key_; }
    QWindow* window() const override {
        // The handle is taken from the top-level widget, as a frame inside it normally has no
        // native window of its own.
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
        // Only the name is answered; a description, value or help text comes back empty.
        return isValid() && t == QAccessible::Name ? key_->accessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // Rounds outwards to whole pixels, so that no part of the oval is left out: an edge from
        // 10.5 to 43.5 becomes 10 to 44.
        const QRect pixels = ovalPixels(*key_).toAlignedRect();
        return QRect(frameOf(*key_)->mapToGlobal(pixels.topLeft()), pixels.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    // A painted key has no state of its own: it is disabled or invisible exactly when its frame
    // is.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const ShapeFrame* frame = frameOf(*key_);
        state.disabled = !frame->isEnabled();
        state.invisible = !frame->isVisible();
        return state;
    }
    // The cast must come before the conversion to void*: the action interface is the second base
    // class and lies at another address than the object's start.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled frame would get no mouse click either, so the action does nothing then, as
        // with an unknown name or a deleted key.
        if (!isValid() || name != pressAction() || !frameOf(*key_)->isEnabled()) return;
        // A click at the oval's centre: the frame's press and release, as the mouse gives them.
        frameOf(*key_)->clickAt(ovalPixels(*key_).center());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null by itself when the key is deleted. An interface may still be held by then, so
    // the methods that read the key ask isValid() first.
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
        const std::vector<QObject*> all = children();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
    }
    // Compares the objects behind the interfaces, not the interface pointers. With two listed
    // widgets, the fourth key has index 5.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const std::vector<QObject*> all = children();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == child->object()) return static_cast<int>(i);
        }
        return -1;
    }
    // Takes screen coordinates, as rect() gives them. A key is hit anywhere in its rectangle,
    // corners outside the oval included; where two children overlap, the earlier one in the list
    // wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* candidate = child(i);
            if (candidate != nullptr && candidate->rect().contains(x, y)) return candidate;
        }
        return nullptr;
    }

private:
    ShapeFrame* frame() const { return static_cast<ShapeFrame*>(widget()); }

    // The one source of the child order: childCount(), child() and indexOfChild() all use it,
    // which keeps their answers in agreement. Child windows are left out, since they are not part
    // of the frame's surface.
    std::vector<QObject*> children() const {
        std::vector<QObject*> all;
        for (QObject* o : frame()->children()) {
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
        // The current entry is reported as the value, while the name is left to Qt's widget
        // interface, which takes the accessible name.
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
    QStringList actionNames() const override {
        return list()->isEnabled() ? QStringList{showMenuAction(), pressAction()} : QStringList{};
    }
    // Both actions open the list. A disabled list offers no actions and ignores a call made all
    // the same.
    void doAction(const QString& name) override {
        if (list()->isEnabled() && (name == showMenuAction() || name == pressAction())) {
            list()->showPopup();
        }
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// Qt tries the class names from the object's own class up through its bases, so subclasses are
// served too. Null means "not mine", and Qt goes on looking; an editable combo box thus keeps Qt's
// own interface. Qt takes ownership of what is returned.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("bazolit::OvalKey")) {
        return new OvalKeyAccessible(static_cast<OvalKey*>(object));
    }
    if (className == QLatin1String("bazolit::ShapeFrame")) {
        return new KeyFrameAccessible(static_cast<ShapeFrame*>(object));
    }
    if (className == QLatin1String("QComboBox")) {
        auto* list = static_cast<QComboBox*>(object);
        if (!list->isEditable()) return new SelectionListAccessible(list);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    // The initialiser of a local static runs once, on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

}  // namespace bazolit
