/*
 * Keeps the grouping state in one checkable action, from which the line pulls its group size
 * whenever it measures a character.
 */
#include "ui/digit_grouping.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

#include "display/digit_groups.hpp"
#include "ui/display_line.hpp"

namespace bazolit {

QAction* addDigitGrouping(QWidget& window, DisplayLine& line,
                          std::function<std::string()> currentBase) {
    auto* action =
        new QAction(QCoreApplication::translate("DigitGrouping", "&Group digits"), &window);
    action->setObjectName(QStringLiteral("groupDigits"));
    action->setCheckable(true);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    action->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once the action is attached to a widget.
    window.addAction(action);
    line.setGroupSizeSource([action, currentBase = std::move(currentBase)] {
        // Zero makes the line's gapBefore add no gap.
        return action->isChecked() ? digitGroupSize(currentBase()) : 0;
    });
    // With the line as context, the connection ends with it, so the captured reference never
    // dangles.
    QObject::connect(action, &QAction::toggled, &line, [&line] { line.update(); });
    return action;
}

}  // namespace bazolit
