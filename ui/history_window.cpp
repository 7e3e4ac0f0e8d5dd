/*
 * Words the entries of a results history and shows them in a list, one row to an entry in the
 * history's own order, so that a row number of the open list also serves as an index into the
 * entries. Opening the window fills the list anew, and while it stays visible additions are
 * followed row by row. Copying goes back to the history by row number, because the rows hold only
 * shortened text. Requests to reuse a result or to clear the history leave as signals, and the
 * list is emptied only when cleared() is called in answer.
 */
#include "ui/history_window.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <new>
#include <string>
#include <string_view>

#include "display/number_tip.hpp"
#include "ui/app_icon.hpp"
#include "ui/fonts.hpp"
#include "ui/placement.hpp"
#include "ui/twips.hpp"

namespace bazolit {
namespace {

constexpr int kGap = 8;  // pixels between the main window's frame and this one's

// A text of the line's tooltip, translated as the tooltip translates it, so that an entry
// shortens and marks a number in the tooltip's own words.
QString tipText(std::string_view english) {
    // The copy into a std::string supplies the terminating null that translate needs and a
    // string_view does not promise.
    return QCoreApplication::translate("bazolit::NumberTip", std::string(english).c_str());
}

// With whole set the numeral is passed on digit for digit; otherwise shortenedNumeral decides by
// its length, and the translated pattern must be in texts before that call.
QString numberText(const SharedText& numeral, bool whole) {
    if (whole) return QString::fromStdString(*numeral);
    const std::string pattern = tipText(TipTexts{}.shortened).toStdString();
    TipTexts texts;
    texts.shortened = pattern;
    return QString::fromStdString(shortenedNumeral(*numeral, texts));
}

QString sign(Operation oper) {
    switch (oper) {
        case Operation::Addition:
            return QStringLiteral("+");
        case Operation::Subtraction:
            return QStringLiteral("\u2212");
        case Operation::Multiplication:
            return QStringLiteral("\u00D7");
        // Anything but the three cases above is worded as division, here and in operationWords, so
        // a new operation needs a case in both.
        default:
            return QStringLiteral("\u00F7");
    }
}

QString operationWords(Operation oper) {
    switch (oper) {
        case Operation::Addition:
            return HistoryWindow::tr("plus");
        case Operation::Subtraction:
            return HistoryWindow::tr("minus");
        case Operation::Multiplication:
            return HistoryWindow::tr("times");
        default:
            return HistoryWindow::tr("divided by");
    }
}

QString withBase(const SharedText& numeral, const std::string& base, bool whole) {
    return numberText(numeral, whole) + QString::fromStdString(subscriptDigits(base));
}

QString equation(const HistoryEntry& e, bool whole) {
    // One arg call with all four texts fills the places in a single pass, so nothing inside an
    // inserted text is taken for a place marker. Each number carries its own base: FF in base 16
    // plus 1 in base 10 reads FF₁₆ + 1₁₀ = 256₁₀.
    return QStringLiteral("%1 %2 %3 = %4")
        .arg(withBase(e.left, e.leftBase, whole), sign(e.oper),
             withBase(e.right, e.rightBase, whole), withBase(e.result, e.resultBase, whole));
}

QString cutMark() {
    return tipText(TipTexts{}.cutQuotient);
}

}  // namespace

QString entryText(const HistoryEntry& entry) {
    QString text = equation(entry, false);
    if (entry.cut) text += QLatin1Char('\n') + cutMark();
    return text;
}

QString fullEntryText(const HistoryEntry& entry) {
    return equation(entry, true);
}

QString spokenEntry(const HistoryEntry& entry) {
    // Numbers are shortened here too, so a reader is not made to speak a huge numeral, and the
    // base is given in ordinary digits instead of subscripts.
    const auto spoken = [](const SharedText& numeral, const std::string& base) {
        return HistoryWindow::tr("%1, base %2")
            .arg(numberText(numeral, false), QString::fromStdString(base));
    };
    QString words =
        HistoryWindow::tr("%1, %2 %3, equals %4")
            .arg(spoken(entry.left, entry.leftBase), operationWords(entry.oper),
                 spoken(entry.right, entry.rightBase), spoken(entry.result, entry.resultBase));
    if (entry.cut) words += QStringLiteral(", ") + cutMark();
    return words;
}

// Both references are kept for the window's whole life, so the history and the owner must outlive
// it.
HistoryWindow::HistoryWindow(const ResultsHistory& history, QWidget& owner)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      history_(history),
      owner_(owner) {
    setObjectName(QStringLiteral("FormHistory"));
    setWindowTitle(tr("History"));
    setWindowIcon(appIcon());
    resize(twipsRect(0, 0, 5175, 4695).size());

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setAccessibleName(tr("History"));
    list_->setFont(displayFont());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Eliding in the middle keeps the start of the first operand and the end of the result in
    // sight.
    list_->setTextElideMode(Qt::ElideMiddle);
    // The list has the focus and would answer the copy key itself with the row's displayed,
    // shortened text; the filter sees the key first.
    list_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);

    connect(list_, &QListWidget::activated, this,
            [this](const QModelIndex& index) { emit reuseRequested(index.row()); });
    connect(list_, &QWidget::customContextMenuRequested, this, &HistoryWindow::showMenu);

    auto* closeKey = new QAction(this);
    closeKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::Key_Escape)});
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);

    keepOnScreen(*this);
}

void HistoryWindow::appendItem(const HistoryEntry& entry) {
    auto* item = new QListWidgetItem(entryText(entry));
    item->setData(Qt::AccessibleTextRole, spokenEntry(entry));
    // The row may be elided to the window's width, so the tooltip repeats its text in full.
    item->setToolTip(entryText(entry));
    list_->addItem(item);
}

void HistoryWindow::entriesAdded(std::size_t dropped) {
    // A hidden list is filled when it is shown: laying out rows nobody sees would cost every
    // evaluation the time of the text layout of a row.
    if (!isVisible()) return;
    // The oldest rows must go before the new ones are counted. With 100 rows, one dropped and one
    // added, the list falls to 99 while the history holds 100, so the loop below appends index 99;
    // counted first, it would append nothing. takeItem hands over the item, hence the delete.
    for (std::size_t i = 0; i < dropped && list_->count() > 0; ++i) delete list_->takeItem(0);
    // The list mirrors the history: what it lacks at its end is what was just added.
    const auto& entries = history_.entries();
    for (std::size_t i = static_cast<std::size_t>(list_->count()); i < entries.size(); ++i) {
        appendItem(entries[i]);
    }
    showNewest();
}

void HistoryWindow::cleared() {
    list_->clear();
}

void HistoryWindow::fillList() {
    list_->clear();
    for (const HistoryEntry& entry : history_.entries()) appendItem(entry);
    showNewest();
}

void HistoryWindow::showNewest() {
    if (list_->count() == 0) return;
    // The newest entry becomes the current row, so Enter and the copy key act on it at once.
    list_->setCurrentRow(list_->count() - 1);
    list_->scrollToBottom();
}

void HistoryWindow::toggle() {
    if (isVisible()) {
        close();
        return;
    }
    // The native window must exist before windowHandle can return it, and the transient parent is
    // set before the window is shown.
    create();
    // A transient parent keeps the window above its owner and out of the taskbar, without
    // the enabled state that a parent widget would pass on.
    if (QWindow* handle = windowHandle()) handle->setTransientParent(owner_.windowHandle());
    placeBesideOwner();
    show();
    // Closing only hides this window, so rows from the last opening may still be there; fillList
    // clears them and reads the history afresh.
    fillList();
    raise();
    activateWindow();
    list_->setFocus();
}

void HistoryWindow::placeBesideOwner() {
    // To the right of the main window where the screen has room, else to its left; the
    // screen keeper then brings the whole frame onto the screen.
    const QRect main = owner_.frameGeometry();
    // QRect::right() is the last pixel inside, hence the 1: an owner at 100 with width 300 ends at
    // 399, and this window starts at 408.
    QPoint at(main.right() + 1 + kGap, main.top());
    if (const QScreen* screen = owner_.screen()) {
        const QRect available = screen->availableGeometry();
        // A window that ends exactly at the screen's edge still fits: on a screen from 0 to 1919,
        // a width of 400 stays on the right at 1520 and moves to the left side from 1521.
        if (at.x() + frameGeometry().width() > available.right() + 1) {
            at.setX(main.left() - kGap - frameGeometry().width());
        }
        at = placedInside(QRect(at, frameGeometry().size()), available);
    }
    move(at);
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copyResult(list_->currentRow());
            // Returning true ends the key press here, so the list's own copying does not overwrite
            // the clipboard.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryWindow::showMenu(const QPoint& at) {
    const QModelIndex index = list_->indexAt(at);
    // Where no row lies under the point the menu serves the current row, which is -1 if there is
    // none.
    QMenu* menu = createEntryMenu(index.isValid() ? index.row() : list_->currentRow());
    // popup returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list_->viewport()->mapToGlobal(at));
}

QMenu* HistoryWindow::createEntryMenu(int row) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("HistoryMenu"));
    // The row is captured by value when the menu is built, and copyResult checks it against the
    // history again when the action is chosen.
    QAction* result = menu->addAction(tr("Copy result"), this, [this, row] { copyResult(row); });
    result->setObjectName(QStringLiteral("copyResult"));
    result->setShortcut(QKeySequence::Copy);
    QAction* entry = menu->addAction(tr("Copy entry"), this, [this, row] { copyEntry(row); });
    entry->setObjectName(QStringLiteral("copyEntry"));
    result->setEnabled(row >= 0);
    entry->setEnabled(row >= 0);
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("Clear history"), this, [this] { emit clearRequested(); });
    clear->setObjectName(QStringLiteral("clearHistory"));
    clear->setEnabled(list_->count() > 0);
    return menu;
}

void HistoryWindow::copyResult(int row) const {
    // The row is -1 when the list has no current item; testing the sign first keeps it from
    // turning into a huge index in the cast.
    if (row < 0 || static_cast<std::size_t>(row) >= history_.entries().size()) return;
    try {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(*history_.entries()[static_cast<std::size_t>(row)].result));
    } catch (const std::bad_alloc&) {
        QApplication::beep();
    }
}

void HistoryWindow::copyEntry(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= history_.entries().size()) return;
    // This text holds all three numbers whole, so it can run out of memory where copying the
    // result alone succeeds.
    try {
        QGuiApplication::clipboard()->setText(
            fullEntryText(history_.entries()[static_cast<std::size_t>(row)]));
    } catch (const std::bad_alloc&) {
        QApplication::beep();
    }
}

}  // namespace bazolit
