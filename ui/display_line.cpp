// The display line lays out only what is on screen. Its view is tied to one character
// boundary, either at the left edge of the text area or at its right edge: after every
// change the caret goes to the end and the view is tied there, at the right edge, which also
// right-aligns a text that fits. Painting walks outward from that boundary until the area is
// full, measuring each character with a table of advances, so its cost is the width of the
// box in characters, never the length of the text. Kerning is off, so that the sum of the
// advances is where the painter puts each glyph.

#include "ui/display_line.hpp"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimerEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "display/digit_groups.hpp"
#include "ui/clipboard_text.hpp"
#include "ui/display_line_accessible.hpp"
#include "ui/primary_selection.hpp"

namespace bazolit {
namespace {

constexpr int kHorizontalMargin = 2;  // between the frame and the text, as QLineEdit keeps
constexpr int kCaretWidth = 1;
constexpr int kScrollMs = 40;         // the pace of a drag held beyond an edge
constexpr int kSurroundingText = 64;  // what an input method is told of the text around
// The longest change whose texts go to assistive technology, in bytes (see
// notifyAccessibility).
constexpr std::size_t kLongestToldChange = 10'000;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. "é" is C3 A9: A9 & C0 gives
// 80, so A9 continues a character, while C3 & C0 gives C0 and starts one.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What a key's text may insert: something printable, not a control character.
bool isInsertable(const QString& text) {
    if (text.isEmpty()) return false;
    // The first code unit decides: the texts of Enter (0x0D), Escape (0x1B) and Tab (0x09) lie
    // below 0x20.
    const QChar first = text.front();
    return first.unicode() >= 0x20 && first.unicode() != 0x7F;
}

// Letters, digits and the point make up a word: a double click takes a whole numeral.
bool isWordCharacter(char32_t c) {
    return c == U'.' || QChar::isLetterOrNumber(c);
}

// Holds a second copy of the text while it converts, so a long text can throw std::bad_alloc here;
// the editing methods call it inside a try.
std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

DisplayLine::~DisplayLine() {
    // An offer the clipboard still holds must not outlive the text it names.
    textAboutToChange();
}

DisplayLine::DisplayLine(QWidget* parent) : QWidget(parent) {
    // The factory serves every line of the program, so it is installed with the first one only.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleDisplayLine);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont unkerned = font();
    unkerned.setKerning(false);
    setFont(unkerned);
    // Fills the table of advances even if setFont() above changed nothing and so sent no event.
    // The null event marks this call, and there is then nothing to hand on to QWidget.
    changeEvent(nullptr);
}

// Converts the whole line at every call, so its cost grows with the length; painting and the
// layout methods read the bytes in text_ instead.
QString DisplayLine::text() const {
    return QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size()));
}

void DisplayLine::setUtf8Text(std::string text) {
    textAboutToChange();
    // Kept, without a copy, for the notification below.
    const SharedText removed = text_.share();
    // The old text is let go, unless someone keeps it (an undo record).
    text_.replace(std::move(text));
    caret_ = anchor_ = text_.size();
    viewAt_ = text_.size();
    viewSide_ = Side::Right;
    restartBlink();
    update();
    notifyAccessibility(*removed, text_.str(), 0);
}

void DisplayLine::putBack(const LineShot& shot) {
    textAboutToChange();
    const SharedText removed = text_.share();
    text_.adopt(shot.text);
    caret_ = std::min(shot.caret, text_.size());
    anchor_ = std::min(shot.anchor, text_.size());
    viewAt_ = text_.size();
    viewSide_ = Side::Right;
    showCaret();
    restartBlink();
    update();
    notifyAccessibility(*removed, text_.str(), 0);
    notifyCaret();
}

void DisplayLine::setText(const QString& text) {
    setUtf8Text(utf8(text));
}

int DisplayLine::cursorPosition() const {
    return position(caret_);
}

void DisplayLine::setCursorPosition(int position) {
    moveCaret(byteOffset(position), false);
}

void DisplayLine::home(bool mark) {
    moveCaret(0, mark);
}

void DisplayLine::end(bool mark) {
    moveCaret(text_.size(), mark);
}

std::string_view DisplayLine::selectedUtf8() const {
    const std::size_t from = std::min(caret_, anchor_);
    return std::string_view(text_.str()).substr(from, std::max(caret_, anchor_) - from);
}

QString DisplayLine::selectedText() const {
    // The caret may stand on either side of the anchor, depending on the direction of selecting,
    // so the two are put in order first.
    const std::size_t from = std::min(caret_, anchor_);
    const std::size_t to = std::max(caret_, anchor_);
    return QString::fromUtf8(text_.data() + from, static_cast<qsizetype>(to - from));
}

int DisplayLine::selectionStart() const {
    return hasSelectedText() ? position(std::min(caret_, anchor_)) : -1;
}

// The anchor goes to start and the caret to start + length, so a negative length selects
// backwards: start 5 with length -2 puts the anchor at 5 and the caret at 3.
void DisplayLine::setSelection(int start, int length) {
    const std::size_t from = byteOffset(start);
    const std::size_t to = byteOffset(start + length);
    // Set before the caret moves: moveCaret() with mark true leaves the anchor where it is.
    anchor_ = from;
    moveCaret(to, true);
}

void DisplayLine::selectAll() {
    anchor_ = 0;
    moveCaret(text_.size(), true);
}

void DisplayLine::deselect() {
    anchor_ = caret_;
    update();
}

// Replaces the selection, or inserts at the caret when there is none, as caret and anchor are then
// equal. An empty text thus deletes the selection. Only the conversion needs the try here;
// replaceRange() deals with its own failures.
void DisplayLine::insert(const QString& text) {
    std::string insertion;
    try {
        insertion = utf8(text);
    } catch (const std::bad_alloc&) {
        emit refused();
        return;
    }
    replaceRange(std::min(caret_, anchor_), std::max(caret_, anchor_), insertion);
}

void DisplayLine::cut() {
    if (!hasSelectedText()) return;
    copy();
    del();
}

// The clipboard's copies of a long text are the first to run out of memory; what cannot be
// copied is refused, never let out into the event loop.
void DisplayLine::copy() const {
    if (text_.empty()) return;
    try {
        offerText(utf8Bytes(hasSelectedText() ? selectedUtf8() : text_.str()));
    } catch (const std::bad_alloc&) {
        emit const_cast<DisplayLine*>(this)->refused();
    }
}

void DisplayLine::paste(QClipboard::Mode mode) {
    try {
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        if (pasted.isEmpty()) return;
        const std::string insertion = utf8(pasted);
        if (!pasteFits(insertion)) return;
        emit aboutToPaste();
        replaceRange(std::min(caret_, anchor_), std::max(caret_, anchor_), insertion);
    } catch (const std::bad_alloc&) {
        emit refused();
    }
}

void DisplayLine::pasteToEnd(QClipboard::Mode mode) {
    try {
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        if (pasted.isEmpty()) return;
        const std::string insertion = utf8(pasted);
        if (!pasteFits(insertion)) return;
        emit aboutToPaste();
        replaceRange(text_.size(), text_.size(), insertion);
    } catch (const std::bad_alloc&) {
        emit refused();
    }
}

bool DisplayLine::pasteFits(const std::string& insertion) {
    // A text that no line could take is refused before aboutToPaste, whose handler may
    // already have emptied the line for it.
    if (insertion.size() <= lengthLimit_) return true;
    emit refused();
    return false;
}

// Deletes the selection only. Without one it does nothing; taking the single character beside the
// caret is left to the keys in keyPressEvent().
void DisplayLine::del() {
    if (hasSelectedText()) replaceRange(std::min(caret_, anchor_), std::max(caret_, anchor_), {});
}

bool DisplayLine::replaceRange(std::size_t from, std::size_t to, const std::string& insertion) {
    if (text_.size() - (to - from) + insertion.size() > lengthLimit_) {
        emit refused();
        return false;
    }
    textAboutToChange();
    Edit edit;
    try {
        edit.removed.assign(text_.str(), from, to - from);
        // replace gives the strong guarantee: when it cannot allocate, the text is as it was
        // (edit() copies a text kept elsewhere first, and throws before any change).
        text_.edit().replace(from, to - from, insertion);
    } catch (const std::bad_alloc&) {
        emit refused();
        return false;
    }
    edit.open = true;
    edit.from = from;
    edit.insertedLength = insertion.size();
    edit.caret = caret_;
    edit.anchor = anchor_;
    lastEdit_ = std::move(edit);
    caret_ = anchor_ = from + insertion.size();
    showCaret();
    restartBlink();
    update();
    notifyAccessibility(lastEdit_.removed, insertion, from);
    emit edited();
    // Whatever the handler did, the edit can no longer be undone; its copy of the removed
    // text goes at once, since it may be as long as the line.
    forgetEdit();
    return true;
}

void DisplayLine::revertEdit() {
    if (!lastEdit_.open) return;
    Edit edit = std::move(lastEdit_);
    forgetEdit();
    if (edit.from + edit.insertedLength > text_.size()) return;
    textAboutToChange();
    text_.edit().replace(edit.from, edit.insertedLength, edit.removed);
    caret_ = std::min(edit.caret, text_.size());
    anchor_ = std::min(edit.anchor, text_.size());
    showCaret();
    update();
}

void DisplayLine::forgetEdit() {
    lastEdit_.open = false;
    // The swap hands the buffer to a temporary that frees it here; clear() would normally keep the
    // memory.
    std::string().swap(lastEdit_.removed);
}

QMenu* DisplayLine::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("DisplayLineMenu"));
    const bool selected = hasSelectedText();
    const bool pastable = !QGuiApplication::clipboard()->text().isEmpty();
    auto add = [&](const QString& caption, const char* name, QKeySequence::StandardKey key,
                   bool enabled, const std::function<void()>& action) {
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(QLatin1String(name));
        if (key != QKeySequence::UnknownKey) entry->setShortcut(QKeySequence(key));
        entry->setEnabled(enabled);
        connect(entry, &QAction::triggered, this, action);
    };
    add(tr("Cu&t"), "cut", QKeySequence::Cut, selected, [this] { cut(); });
    // As Ctrl+C: the selection, or the whole line.
    add(tr("&Copy"), "copy", QKeySequence::Copy, !text_.empty(), [this] { copy(); });
    add(tr("&Paste"), "paste", QKeySequence::Paste, pastable, [this] { paste(); });
    add(tr("Delete"), "delete", QKeySequence::UnknownKey, selected, [this] { del(); });
    menu->addSeparator();
    add(tr("Select All"), "selectAll", QKeySequence::SelectAll, !text_.empty(),
        [this] { selectAll(); });
    if (menuExtender_) menuExtender_(*menu);
    return menu;
}

QSize DisplayLine::sizeHint() const {
    const QFontMetrics metrics(font());
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // Room for 17 letters x, the margins and the frame on both sides.
    return {metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin + frame,
            metrics.height() + 2 + frame};
}

QSize DisplayLine::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // At least the font's widest character stays visible.
    return {metrics.maxWidth() + 2 * kHorizontalMargin + frame, metrics.height() + frame};
}

QVariant DisplayLine::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Only the text near the caret is offered: an input method needs its surroundings, and a
    // copy of ten million characters at every key would cost what this widget saves.
    const std::size_t from = caret_ > kSurroundingText ? caret_ - kSurroundingText : 0;
    // The cut 64 bytes before the caret may fall inside a character, so it moves back to that
    // character's first byte: with a three-byte character at 98, a cut at 100 becomes 98.
    std::size_t start = from;
    while (start > 0 && isContinuationByte(text_[start])) --start;
    const std::size_t to = std::min(text_.size(), caret_ + kSurroundingText);
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle: {
            const QRect area = textArea();
            return QRect(qRound(area.left() + xOf(caret_)), area.top(), 1, area.height());
        }
        case Qt::ImFont:
            return font();
        case Qt::ImSurroundingText:
            return QString::fromUtf8(text_.data() + start, static_cast<qsizetype>(to - start));
        case Qt::ImCursorPosition:
            // Counted from the start of the surrounding text offered above, not from the start of
            // the line, and in UTF-16 units.
            return static_cast<int>(
                QString::fromUtf8(text_.data() + start, static_cast<qsizetype>(caret_ - start))
                    .size());
        case Qt::ImAnchorPosition: {
            // A selection may reach far beyond the offered text; its anchor is then reported at
            // the nearer end of that text.
            const std::size_t anchor = std::clamp(anchor_, start, to);
            return static_cast<int>(
                QString::fromUtf8(text_.data() + start, static_cast<qsizetype>(anchor - start))
                    .size());
        }
        case Qt::ImCurrentSelection:
            return selectedText();
        case Qt::ImHints:
            return static_cast<int>(Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase);
        default:
            return QWidget::inputMethodQuery(query);
    }
}

bool DisplayLine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTipSource_) {
        // Asked anew at each hover, so the tip fits the text of that moment. An empty answer hides
        // a tip still showing.
        const QString tip = toolTipSource_();
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        }
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The line's own keys come to it before any shortcut of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
            key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Left ||
            key->key() == Qt::Key_Right || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Delete) {
            // Accepting the override makes Qt deliver the key as an ordinary press to
            // keyPressEvent(), instead of firing a shortcut that uses the same keys.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// The layout methods measure their x from this rectangle's left edge: callers subtract area.left()
// from a mouse position and add it back to draw.
QRect DisplayLine::textArea() const {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // One pixel more on the right: the caret's room after the last character.
    return contentsRect().adjusted(frame + kHorizontalMargin, frame,
                                   -frame - kHorizontalMargin - kCaretWidth, -frame);
}

qreal DisplayLine::advance(char32_t c) const {
    // The table is filled in changeEvent() for the current font; characters beyond it are measured
    // at each call.
    if (c < asciiAdvance_.size()) return asciiAdvance_[c];
    // Wider than nothing, so that any text fills the area in a bounded number of steps.
    const qreal measured = QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&c, 1));
    return std::max<qreal>(measured, 1);
}

qreal DisplayLine::cellWidth(std::size_t at, std::size_t* length) const {
    return gapBefore(at) + advance(decodeAt(at, length));
}

qreal DisplayLine::gapBefore(std::size_t at) const {
    const int size = groupSizeSource_ ? groupSizeSource_() : 0;
    if (size <= 0) return 0;
    // Where the point is, found once for each text: the only pass grouping makes.
    if (!groups_ || groupsSize_ != size) {
        groups_.emplace(text_.str(), size);
        groupsSize_ = size;
    }
    return groups_->gapBefore(text_.str(), at) ? asciiAdvance_['0'] / 2 : 0;
}

void DisplayLine::setGroupSizeSource(GroupSizeSource source) {
    groupSizeSource_ = std::move(source);
    groups_.reset();
    update();
}

// Needs at < text_.size(). "€" is E2 82 AC: the lead gives 3 bytes and the value 2, the next byte
// makes it 0x82, and the last 0x20AC. A stray continuation byte counts as a character of its own,
// so the length is at least 1 and every loop over the text moves on.
char32_t DisplayLine::decodeAt(std::size_t at, std::size_t* length) const {
    const auto lead = static_cast<unsigned char>(text_[at]);
    std::size_t n = 1;
    char32_t c = lead;
    if (lead >= 0xF0) {
        n = 4;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        n = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        n = 2;
        c = lead & 0x1F;
    }
    // A sequence cut short (which QString::toUtf8 never makes) ends where it is cut.
    std::size_t taken = 1;
    while (taken < n && at + taken < text_.size() && isContinuationByte(text_[at + taken])) {
        c = (c << 6) | (static_cast<unsigned char>(text_[at + taken]) & 0x3F);
        ++taken;
    }
    if (length) *length = taken;
    return c;
}

std::size_t DisplayLine::nextBoundary(std::size_t at) const {
    if (at >= text_.size()) return text_.size();
    std::size_t length = 1;
    decodeAt(at, &length);
    return at + length;
}

std::size_t DisplayLine::previousBoundary(std::size_t at) const {
    if (at == 0) return 0;
    std::size_t before = at - 1;
    while (before > 0 && isContinuationByte(text_[before]) && at - before < 4) --before;
    return before;
}

DisplayLine::View DisplayLine::view() const {
    // An edit may have left the tied offset beyond the end or inside a character, so it is brought
    // back to a boundary. Nothing of the view is stored except this offset and its side.
    std::size_t at = std::min(viewAt_, text_.size());
    while (at > 0 && at < text_.size() && isContinuationByte(text_[at])) --at;
    return viewFrom(at, viewSide_);
}

DisplayLine::View DisplayLine::viewFrom(std::size_t at, Side side) const {
    const qreal width = textArea().width();
    if (side == Side::Right) {
        qreal x = width;
        std::size_t first = at;
        while (first > 0 && x > 0) {
            first = previousBoundary(first);
            x -= cellWidth(first, nullptr);
        }
        // Room left of the text's start while more follows on the right: start at the edge.
        if (x > 0 && at < text_.size()) return viewFrom(0, Side::Left);
        return {first, at, x};
    }
    qreal x = 0;
    std::size_t last = at;
    while (last < text_.size() && x < width) {
        std::size_t length = 1;
        x += cellWidth(last, &length);
        last += length;
    }
    // Room right of the text's end: the end goes to the right edge, as after every change.
    if (last == text_.size() && x < width) return viewFrom(text_.size(), Side::Right);
    return {at, last, 0};
}

qreal DisplayLine::xOf(std::size_t at) const {
    const View v = view();
    if (at <= v.first) return v.x;
    qreal x = v.x;
    std::size_t pos = v.first;
    while (pos < at && pos < v.last) {
        std::size_t length = 1;
        x += cellWidth(pos, &length);
        pos += length;
    }
    return x;
}

std::size_t DisplayLine::boundaryAt(qreal x) const {
    const View v = view();
    qreal left = v.x;
    std::size_t pos = v.first;
    while (pos < v.last) {
        std::size_t length = 1;
        const qreal width = cellWidth(pos, &length);
        if (x < left + width / 2) return pos;
        left += width;
        pos += length;
    }
    return v.last;
}

void DisplayLine::showCaret() {
    const View v = view();
    const qreal width = textArea().width();
    // The boundaries that lie inside the area, edges included.
    std::size_t low = v.first;
    qreal x = v.x;
    std::size_t high = v.first;
    std::size_t pos = v.first;
    bool lowFound = x >= -0.01;
    while (pos < v.last) {
        std::size_t length = 1;
        x += cellWidth(pos, &length);
        pos += length;
        if (!lowFound && x >= -0.01) {
            low = pos;
            lowFound = true;
        }
        if (x <= width + 0.01) high = pos;
    }
    if (v.x <= width + 0.01 && high < v.first) high = v.first;
    if (caret_ < low) {
        viewAt_ = caret_;
        viewSide_ = Side::Left;
    } else if (caret_ > high) {
        viewAt_ = caret_;
        viewSide_ = Side::Right;
    }
}

void DisplayLine::moveCaret(std::size_t to, bool mark) {
    caret_ = std::min(to, text_.size());
    if (!mark) anchor_ = caret_;
    // A drag offers its selection once, when the button is let go.
    if (mark && !selecting_) offerSelection();
    showCaret();
    restartBlink();
    update();
    notifyCaret();
}

// Looks both ways from the boundary at. In "12.5+3", offset 2 gives 0 to 4. Offset 4, just before
// the plus, gives the same, since the word ending there is taken before the sign that follows. At
// the end of a text without a word before it, the range is empty.
void DisplayLine::wordAround(std::size_t at, std::size_t* from, std::size_t* to) const {
    *from = *to = at;
    while (*from > 0) {
        const std::size_t before = previousBoundary(*from);
        if (!isWordCharacter(decodeAt(before, nullptr))) break;
        *from = before;
    }
    while (*to < text_.size() && isWordCharacter(decodeAt(*to, nullptr))) *to = nextBoundary(*to);
    // Between two words, or on a single other character: that character alone.
    if (*from == *to && at < text_.size()) *to = nextBoundary(at);
}

std::size_t DisplayLine::byteOffset(int position) const {
    if (position <= 0) return 0;
    if (isAscii()) return std::min(static_cast<std::size_t>(position), text_.size());
    std::size_t at = 0;
    int units = 0;
    while (at < text_.size() && units < position) {
        std::size_t length = 1;
        const char32_t c = decodeAt(at, &length);
        units += c > 0xFFFF ? 2 : 1;
        at += length;
    }
    return at;
}

int DisplayLine::position(std::size_t byteOffset) const {
    byteOffset = std::min(byteOffset, text_.size());
    if (isAscii()) return static_cast<int>(byteOffset);
    int units = 0;
    for (std::size_t i = 0; i < byteOffset; ++i) {
        const auto byte = static_cast<unsigned char>(text_[i]);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

void DisplayLine::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasSelectedText() || !clipboard->supportsSelection()) return;
    try {
        // The clipboard owns the offer from here on and deletes it when it is replaced.
        auto* offer =
            new SelectionOffer(text_, std::min(caret_, anchor_), std::max(caret_, anchor_));
        clipboard->setMimeData(offer, QClipboard::Selection);
        offer_ = offer;
    } catch (const std::bad_alloc&) {
        // The selection stays; only the other programs do not see it.
    }
}

void DisplayLine::textAboutToChange() {
    if (offer_) offer_->keepCopy();
    offer_.clear();
    groups_.reset();
    asciiKnown_ = false;
}

void DisplayLine::restartBlink() {
    // Shown at once after every edit or move, so the caret stays visible while one types.
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one showing and one hiding, so the timer runs at half of it. Below 2
    // there is nothing to halve, and the caret stays on without blinking.
    if (hasFocus() && flash >= 2) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

void DisplayLine::autoScroll() {
    // Farther beyond the edge, faster: one character for every four pixels.
    const QRect area = textArea();
    // A pointer held still outside the line sends no move events, so each tick of the timer asks
    // for its place.
    const int x = mapFromGlobal(QCursor::pos()).x();
    const int beyond = scrollDirection_ < 0 ? area.left() - x : x - area.right();
    // A pointer 10 pixels beyond the edge gives 2 steps a tick; within 8 pixels it is 1.
    int steps = std::max(1, beyond / 4);
    std::size_t to = caret_;
    while (steps-- > 0) to = scrollDirection_ < 0 ? previousBoundary(to) : nextBoundary(to);
    moveCaret(to, true);
}

bool DisplayLine::isAscii() const {
    if (!asciiKnown_) {
        // Eight bytes at a time: this is one pass over a line of millions of characters.
        std::uint64_t high = 0;
        std::size_t i = 0;
        for (; i + 8 <= text_.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text_.data() + i, sizeof word);
            high |= word;
        }
        for (; i < text_.size(); ++i) high |= static_cast<unsigned char>(text_[i]);
        ascii_ = (high & 0x8080808080808080u) == 0;
        asciiKnown_ = true;
    }
    return ascii_;
}

void DisplayLine::notifyAccessibility(std::string_view removed, std::string_view inserted,
                                      std::size_t at) {
    // A change is told with its texts only while they are short: a client takes in a few
    // thousand characters at once, but a result of millions would take it seconds, and a
    // screen reader may start to read every digit of it. A longer change reaches it by the
    // caret's move that follows every change, and by the line's announcement.
    if (!QAccessible::isActive() || std::max(removed.size(), inserted.size()) > kLongestToldChange)
        return;
    const auto qt = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    QAccessibleTextUpdateEvent change(this, position(at), qt(removed), qt(inserted));
    QAccessible::updateAccessibility(&change);
}

void DisplayLine::notifyCaret() {
    // Checked before the position is worked out, which walks the text from its start.
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent moved(this, cursorPosition());
    QAccessible::updateAccessibility(&moved);
}

void DisplayLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = contentsRect();
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = textArea();
    painter.setClipRect(area.adjusted(0, 0, kCaretWidth, 0));
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const std::size_t selectedFrom = std::min(caret_, anchor_);
    const std::size_t selectedTo = std::max(caret_, anchor_);
    const QPalette& colours = palette();

    const View v = view();
    qreal x = v.x;
    std::size_t pos = v.first;
    qreal caretX = -1;
    while (pos < v.last) {
        std::size_t length = 1;
        const char32_t c = decodeAt(pos, &length);
        // A group's gap stands before its first character, inside that character's cell.
        const qreal gap = gapBefore(pos);
        const qreal width = gap + advance(c);
        if (pos == caret_) caretX = x;
        const bool selected = pos >= selectedFrom && pos < selectedTo;
        if (selected) {
            const qreal from = pos == selectedFrom ? gap : 0;  // no gap before the selection
            painter.fillRect(
                QRectF(area.left() + x + from, area.top(), width - from, area.height()),
                colours.brush(QPalette::Highlight));
        }
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPointF(area.left() + x + gap, baseline), QString::fromUcs4(&c, 1));
        x += width;
        pos += length;
    }
    if (pos == caret_) caretX = x;
    if (hasFocus() && caretShown_ && caretX >= 0) {
        painter.fillRect(QRectF(area.left() + caretX, area.top(), kCaretWidth, area.height()),
                         colours.color(QPalette::Text));
    }
}

void DisplayLine::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const auto wordStep = [this](std::size_t at, int direction) {
        if (direction < 0) {
            while (at > 0 && !isWordCharacter(decodeAt(previousBoundary(at), nullptr)))
                at = previousBoundary(at);
            while (at > 0 && isWordCharacter(decodeAt(previousBoundary(at), nullptr)))
                at = previousBoundary(at);
            return at;
        }
        while (at < text_.size() && isWordCharacter(decodeAt(at, nullptr))) at = nextBoundary(at);
        while (at < text_.size() && !isWordCharacter(decodeAt(at, nullptr))) at = nextBoundary(at);
        return at;
    };
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::MoveToPreviousWord) ||
               event->matches(QKeySequence::SelectPreviousWord)) {
        moveCaret(wordStep(caret_, -1), shift);
    } else if (event->matches(QKeySequence::MoveToNextWord) ||
               event->matches(QKeySequence::SelectNextWord)) {
        moveCaret(wordStep(caret_, +1), shift);
    } else if (event->key() == Qt::Key_Left) {
        moveCaret(
            !shift && hasSelectedText() ? std::min(caret_, anchor_) : previousBoundary(caret_),
            shift);
    } else if (event->key() == Qt::Key_Right) {
        moveCaret(!shift && hasSelectedText() ? std::max(caret_, anchor_) : nextBoundary(caret_),
                  shift);
    } else if (event->key() == Qt::Key_Home) {
        home(shift);
    } else if (event->key() == Qt::Key_End) {
        end(shift);
    } else if (event->key() == Qt::Key_Backspace) {
        if (hasSelectedText()) {
            del();
        } else if (caret_ > 0) {
            editKind_ = EditKind::Erasing;
            replaceRange(previousBoundary(caret_), caret_, {});
        }
    } else if (event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            del();
        } else if (caret_ < text_.size()) {
            editKind_ = EditKind::Erasing;
            replaceRange(caret_, nextBoundary(caret_), {});
        }
    } else if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
               isInsertable(event->text())) {
        editKind_ = EditKind::Typing;
        insert(event->text());
    } else {
        event->ignore();
        return;
    }
    editKind_ = EditKind::Other;
    event->accept();
}

void DisplayLine::mousePressEvent(QMouseEvent* event) {
    pressPoint_ = event->position().toPoint();
    // Holds for any button, until the pointer moves as far as a drag or a double click comes.
    pressIsClick_ = true;
    if (event->button() == Qt::LeftButton) {
        selecting_ = true;
        const qreal x = event->position().x() - textArea().left();
        moveCaret(boundaryAt(x), event->modifiers() & Qt::ShiftModifier);
    }
    event->accept();
}

void DisplayLine::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if ((point - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
        pressIsClick_ = false;
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    const QRect area = textArea();
    if (point.x() < area.left() || point.x() > area.right()) {
        scrollDirection_ = point.x() < area.left() ? -1 : +1;
        // Not restarted while it runs: each further move would put off the next tick, and a
        // pointer in motion would never scroll.
        if (!scroll_.isActive()) scroll_.start(kScrollMs, this);
        return;
    }
    scroll_.stop();
    moveCaret(boundaryAt(point.x() - area.left()), true);
}

void DisplayLine::mouseReleaseEvent(QMouseEvent* event) {
    scroll_.stop();
    selecting_ = false;
    const bool click = pressIsClick_;
    pressIsClick_ = false;
    if (event->button() == Qt::MiddleButton && click &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // The pasted text goes to the end of the line, where every change puts the caret.
        pasteToEnd(QClipboard::Selection);
    }
    // A drag or a shift-click made the selection; the other buttons leave the offer alone.
    if (event->button() == Qt::LeftButton) offerSelection();
    if (click) emit clicked();
}

void DisplayLine::mouseDoubleClickEvent(QMouseEvent* event) {
    pressIsClick_ = false;
    selecting_ = false;
    if (event->button() != Qt::LeftButton) return;
    std::size_t from = 0;
    std::size_t to = 0;
    wordAround(boundaryAt(event->position().x() - textArea().left()), &from, &to);
    anchor_ = from;
    moveCaret(to, true);
}

void DisplayLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu(this);
    // popup() returns at once, so the menu cannot be deleted here; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DisplayLine::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void DisplayLine::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void DisplayLine::dropEvent(QDropEvent* event) {
    // A dropped text goes in where it is dropped, as a typed one goes in at the caret.
    if (!event->mimeData()->hasText()) return;
    event->acceptProposedAction();
    // The caret moves to the drop point and drops the selection, so the dropped text replaces
    // nothing.
    moveCaret(boundaryAt(event->position().x() - textArea().left()), false);
    try {
        // insert() handles its own lack of memory; the try is for taking the text out of the
        // dropped data.
        insert(event->mimeData()->text());
    } catch (const std::bad_alloc&) {
        emit refused();
    }
}

void DisplayLine::inputMethodEvent(QInputMethodEvent* event) {
    // The text being composed is the input method's to show; only a commit edits the line.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        insert(event->commitString());
    event->accept();
}

void DisplayLine::focusInEvent(QFocusEvent* event) {
    // Starts the blinking again with the caret showing; without the focus it is not painted at
    // all.
    restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void DisplayLine::focusOutEvent(QFocusEvent* event) {
    blink_.stop();
    update();
    QWidget::focusOutEvent(event);
}

void DisplayLine::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        // Each tick turns the caret on or off; restartBlink() always begins with it on.
        caretShown_ = !caretShown_;
        update();
    } else if (event->timerId() == scroll_.timerId()) {
        autoScroll();
    } else {
        QWidget::timerEvent(event);
    }
}

void DisplayLine::changeEvent(QEvent* event) {
    if (!event || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // A font set later, on the line or through its parent, can bring kerning back, and then
        // the advances would no longer add up to the glyphs' places.
        if (font().kerning()) {
            QFont unkerned = font();
            unkerned.setKerning(false);
            setFont(unkerned);
            return;  // setFont comes back here with the font measured below
        }
        const QFontMetricsF metrics(font());
        for (std::size_t c = 0; c < asciiAdvance_.size(); ++c) {
            const qreal measured = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
            // At least 1, as in advance(): the walks over the text end because every character
            // takes some room.
            asciiAdvance_[c] = std::max<qreal>(measured, 1);
        }
        update();
    }
    if (event) QWidget::changeEvent(event);
}

}  // namespace bazolit
