#include "ui/undo_actions.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>
#include <exception>
#include <new>

#include "ui/display_line.hpp"
#include "ui/oval_key.hpp"

namespace bazolit {
namespace {

constexpr int kFirstShadedDigit = 2;  // the digit keys 2..9 change their look with the base

}  // namespace

UndoActions::UndoActions(Calculator& calculator, KeyboardEntry& keyboard, Widgets widgets,
                         QWidget& window)
    : widgets_(widgets) {
    steps_ = std::make_unique<UndoSteps>(calculator, keyboard, *this);

    // The window's shortcuts: they act wherever the focus is in the main window. The display
    // line leaves these keys to the window, since it keeps no undo of its own.
    auto* undoKey = new QAction(tr("Undo"), &window);
    undoKey->setObjectName(QStringLiteral("undoAction"));
    undoKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoKey->setShortcutContext(Qt::WindowShortcut);
    connect(undoKey, &QAction::triggered, this, &UndoActions::undo);
    window.addAction(undoKey);

    auto* redoKey = new QAction(tr("Redo"), &window);
    redoKey->setObjectName(QStringLiteral("redoAction"));
    redoKey->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoKey->setShortcutContext(Qt::WindowShortcut);
    connect(redoKey, &QAction::triggered, this, &UndoActions::redo);
    window.addAction(redoKey);
}

UndoActions::~UndoActions() = default;

UndoActions::Scope::Scope(UndoActions& actions, StepKind kind)
    : actions_(actions), exceptions_(std::uncaught_exceptions()) {
    actions_.steps_->begin(kind);
}

UndoActions::Scope::~Scope() {
    if (std::uncaught_exceptions() > exceptions_) {
        actions_.abandonStep();
    } else {
        actions_.endStep();
    }
}

void UndoActions::beginStep(StepKind kind) {
    steps_->begin(kind);
}

void UndoActions::endStep() {
    try {
        steps_->end();
    } catch (const std::bad_alloc&) {
        // The moment after the step could not be kept: this step cannot be undone, and the
        // history stays as it was.
    }
}

void UndoActions::abandonStep() {
    steps_->abandon();
}

void UndoActions::addMenuEntries(QMenu& menu) {
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    auto* undoEntry = new QAction(tr("&Undo"), &menu);
    undoEntry->setObjectName(QStringLiteral("undo"));
    undoEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoEntry->setEnabled(canUndo());
    connect(undoEntry, &QAction::triggered, this, &UndoActions::undo);
    auto* redoEntry = new QAction(tr("&Redo"), &menu);
    redoEntry->setObjectName(QStringLiteral("redo"));
    redoEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redoEntry->setEnabled(canRedo());
    connect(redoEntry, &QAction::triggered, this, &UndoActions::redo);
    menu.insertAction(first, undoEntry);
    menu.insertAction(first, redoEntry);
    if (first) menu.insertSeparator(first);
}

void UndoActions::undo() {
    if (!steps_->canUndo()) return;
    steps_->undo();
    emit movedInHistory();
}

void UndoActions::redo() {
    if (!steps_->canRedo()) return;
    steps_->redo();
    emit movedInHistory();
}

LineShot UndoActions::lineShot() const {
    return widgets_.text1->shot();
}

std::optional<std::pair<std::size_t, std::size_t>> UndoActions::caretBeforeEdit() const {
    return widgets_.text1->caretBeforeEdit();
}

WindowLook UndoActions::look() const {
    WindowLook look;
    look.option = widgets_.optPerevod->checkedId();
    look.listIndex = widgets_.systems->currentIndex();
    look.list = widgets_.systems->isEnabled() ? Availability::Enabled : Availability::Disabled;
    for (std::size_t i = 0; i < look.digitKeys.size(); ++i) {
        look.digitKeys[i] = widgets_.shpNum[kFirstShadedDigit + i]->fillStyle();
    }
    return look;
}

void UndoActions::putBack(const LineShot& line, const WindowLook& look) {
    widgets_.text1->putBack(line);
    {
        // Checking a button or picking an entry from here must not pick a base: the blocked
        // signals are the ones that would run the base selection.
        const QSignalBlocker group(widgets_.optPerevod);
        const QSignalBlocker list(widgets_.systems);
        if (QAbstractButton* button = widgets_.optPerevod->button(look.option)) {
            button->setChecked(true);
        }
        widgets_.systems->setCurrentIndex(look.listIndex);
        widgets_.systems->setEnabled(look.list == Availability::Enabled);
    }
    for (std::size_t i = 0; i < look.digitKeys.size(); ++i) {
        widgets_.shpNum[kFirstShadedDigit + i]->setFillStyle(look.digitKeys[i]);
    }
}

}  // namespace bazolit
