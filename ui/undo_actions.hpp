#pragma once
// Undo and redo in the main window: the window's part of a kept moment (the display line,
// the option buttons, the list and the digit keys' look), the keys Ctrl+Z, Ctrl+Shift+Z and
// Ctrl+Y, and the "Undo" and "Redo" entries of the display line's menu. What a step is and
// what is kept lives in display/undo_steps.

#include <QObject>
#include <memory>

#include "display/undo_steps.hpp"
#include "ui/window_widgets.hpp"

class QMenu;
class QWidget;

namespace bazolit {

class UndoActions : public QObject, public UndoPort {
    Q_OBJECT
public:
    using Widgets = WindowWidgets;

    // Construct after the Calculator's start-up: the moment then is where undo stops. The
    // keys act in window.
    UndoActions(Calculator& calculator, KeyboardEntry& keyboard, Widgets widgets, QWidget& window);
    ~UndoActions() override;

    // A step of the window, from its construction to its end: the undo history's begin and
    // end, or abandon when the step throws.
    class Scope {
    public:
        Scope(UndoActions& actions, StepKind kind);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        UndoActions& actions_;
        int exceptions_;
    };

    // A step's begin, and its end once its outcome is on the window, or its abandon when it
    // threw, was cancelled or refused. Scope pairs them for a step run at once; a step run on
    // the worker thread ends from the event loop, and nothing else begins or ends in between.
    void beginStep(StepKind kind);
    void endStep();
    void abandonStep();

    // "Undo" and "Redo", enabled when they can act, in front of the menu's first entry.
    void addMenuEntries(QMenu& menu);

    // Each raises movedInHistory() when it put a moment back.
    void undo();
    void redo();
    bool canUndo() const { return steps_->canUndo(); }
    bool canRedo() const { return steps_->canRedo(); }
    const UndoHistory& history() const { return steps_->history(); }

    // UndoPort
    LineShot lineShot() const override;
    std::optional<std::pair<std::size_t, std::size_t>> caretBeforeEdit() const override;
    WindowLook look() const override;
    void putBack(const LineShot& line, const WindowLook& look) override;

signals:
    // An undo or a redo put the line and the state of another moment back.
    void movedInHistory();

private:
    Widgets widgets_;
    std::unique_ptr<UndoSteps> steps_;
};

}  // namespace bazolit
