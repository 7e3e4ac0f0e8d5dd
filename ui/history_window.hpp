#pragma once
// The tool window "History": the results of the operator keys' evaluations, the newest at
// the bottom. Enter or a double click on an entry asks to put its result into the display
// line; Ctrl+C copies the entry's whole result; its menu copies the result or the entry and
// clears the history; Ctrl+H and Escape close it. It shows what display/results_history keeps
// and words it, for the eye and for a screen reader; it changes no state itself.

#include <QWidget>
#include <cstddef>

#include "display/results_history.hpp"

class QListWidget;
class QListWidgetItem;
class QMenu;

namespace bazolit {

// entryText: an entry as the window shows it, "12₁₀ + 3₁₀ = 15₁₀", operands and result of
// more than 64 digits shortened to their first and last 30 digits with their length, and a
// cut quotient marked on a second line as the line's tooltip marks it. fullEntryText: the
// same with every number whole and without the mark, for the clipboard.
QString entryText(const HistoryEntry& entry);
QString fullEntryText(const HistoryEntry& entry);
// spokenEntry: the entry in words, for a screen reader: "12, base 10, plus 3, base 10,
// equals 15, base 10".
QString spokenEntry(const HistoryEntry& entry);

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden window that shows history, a top-level of its own that stays above owner.
    HistoryWindow(const ResultsHistory& history, QWidget& owner);

    // entriesAdded: the history gained its newest entry and lost its `dropped` oldest ones.
    // cleared: it lost them all. The list follows while the window is open, and is filled
    // anew when it opens.
    void entriesAdded(std::size_t dropped);
    void cleared();

    // Opens the window beside its owner, kept on screen, or closes it when it is open.
    void toggle();

    QListWidget* list() const { return list_; }
    // The menu of the entry at row (-1 for none): "Copy result", "Copy entry", "Clear
    // history". The caller owns it.
    QMenu* createEntryMenu(int row);

signals:
    // The user asks for the result of the entry at index (oldest 0) on the display line.
    void reuseRequested(int index);
    void clearRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendItem(const HistoryEntry& entry);
    void fillList();
    void showNewest();
    void showMenu(const QPoint& at);
    void copyResult(int row) const;
    void copyEntry(int row) const;
    void placeBesideOwner();

    const ResultsHistory& history_;
    QWidget& owner_;
    QListWidget* list_ = nullptr;
};

}  // namespace bazolit
