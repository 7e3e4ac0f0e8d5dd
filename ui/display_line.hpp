#pragma once
// The display line: a single-line, right-aligned text box for numerals of any length. It
// keeps its text as UTF-8 and lays out only the characters that are on screen, so painting,
// caret moves, selection and the flash cost the same for 40 characters and for ten million.
//
// Positions in this interface (caret, selection, accessibility offsets) count UTF-16 code
// units, as QString does; for the ASCII text a numeral is, that is the character count.
//
// Where the platform has a primary selection (X11), every selection made by keys or the mouse
// is offered there, without a copy until a program asks for it (primary_selection.hpp).
//
// Digits may be drawn in groups with a gap between them; the gap is drawn only, and the
// text, caret positions, selection and copies are those of the line without it.
//
// Two kinds of change: the program's writes (setText, setUtf8Text) are silent and put the
// caret at the end; the user's edits (typing, pasting, cutting, deleting, input-method
// commits, middle-click, a dropped text, accessibility edits) raise edited() before the edit
// returns. An edit that would make the line longer than lengthLimit() is refused: nothing
// changes and refused() is raised instead.

#include <QBasicTimer>
#include <QClipboard>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "display/digit_groups.hpp"
#include "display/line_text.hpp"
#include "display/undo_history.hpp"

class QMenu;

namespace bazolit {

class SelectionOffer;

class DisplayLine : public QWidget {
    Q_OBJECT
public:
    // Adds entries to the context menu after the standard ones (Cut, Copy, Paste, Delete,
    // Select All), each time the menu is built.
    using MenuExtender = std::function<void(QMenu& menu)>;
    // The tooltip, asked for only when the tooltip is about to show; an empty text shows
    // none.
    using ToolTipSource = std::function<QString()>;
    // How many digits make a group (DigitGroups), asked for each time the line is laid out;
    // 0 draws no groups.
    using GroupSizeSource = std::function<int()>;

    explicit DisplayLine(QWidget* parent);
    ~DisplayLine() override;

    // The text. utf8Text gives it without a copy; text converts it.
    const std::string& utf8Text() const { return text_; }
    // The text with the caret and the selection, sharing the text's storage: for keeping it
    // and putting it back (putBack) later. putBack is a program's write, silent, with the
    // caret and the selection as they were kept.
    LineShot shot() const { return {text_.share(), caret_, anchor_}; }
    void putBack(const LineShot& shot);
    QString text() const;
    // The program's writes: the text replaced, the selection cleared, the caret at the end,
    // and no edited() signal.
    void setUtf8Text(std::string text);
    void setText(const QString& text);

    // The caret, 0..length of text().
    int cursorPosition() const;
    void setCursorPosition(int position);
    // Caret to the start or the end; with mark, the selection is extended to it.
    void home(bool mark);
    void end(bool mark);

    // The selection: from selectionStart(), selectedText().size() code units; -1 when none.
    bool hasSelectedText() const { return caret_ != anchor_; }
    QString selectedText() const;
    // The selected part of utf8Text(), without a copy.
    std::string_view selectedUtf8() const;
    int selectionStart() const;
    void setSelection(int start, int length);
    void selectAll();
    void deselect();

    // Edits as the user makes them: each raises edited(), or refused() when it would pass
    // the length limit. insert replaces the selection (if any) at the caret; del removes the
    // selection; paste inserts the clipboard's text; pasteToEnd appends it; both raise
    // aboutToPaste() first when there is a text to paste. copy puts the selection on the
    // clipboard, or the whole text when nothing is selected.
    void insert(const QString& text);
    void cut();
    void copy() const;
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void pasteToEnd(QClipboard::Mode mode);
    void del();
    // An edit over the whole line, as a paste over a full selection: false when refused.
    bool replaceAll(const std::string& text) { return replaceRange(0, text_.size(), text); }

    // The longest text an edit may leave, in bytes of UTF-8 (characters, for a numeral).
    std::size_t lengthLimit() const { return lengthLimit_; }
    void setLengthLimit(std::size_t limit) { lengthLimit_ = limit; }

    // What the edit under way is, while its edited() is handled: a character typed, one
    // erased by Backspace or Delete, or another edit (a paste, a cut, a selection deleted).
    enum class EditKind { Typing, Erasing, Other };
    EditKind editKind() const { return editKind_; }
    // While edited() is handled: the caret and the other end of the selection, as byte
    // offsets, as they stood before the edit. Nothing at other times.
    std::optional<std::pair<std::size_t, std::size_t>> caretBeforeEdit() const {
        if (!lastEdit_.open) return std::nullopt;
        return std::pair{lastEdit_.caret, lastEdit_.anchor};
    }

    // Undoes the last edit, without a signal, while its edited() is still being handled:
    // for a handler that could not carry the edit through. Does nothing at other times.
    void revertEdit();

    // The context menu as the user gets it: the standard entries, then the extender's.
    // The caller owns it.
    QMenu* createContextMenu(QWidget* parent);
    void setContextMenuExtender(MenuExtender extender) { menuExtender_ = std::move(extender); }
    void setToolTipSource(ToolTipSource source) { toolTipSource_ = std::move(source); }
    void setGroupSizeSource(GroupSizeSource source);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // The user changed the text; raised once per edit, before the edit returns.
    void edited();
    // An edit was refused because its text would be longer than lengthLimit().
    void refused();
    // A click into the line: press and release of a button without a drag in between, not
    // part of a double click; raised after the line has placed its caret for it.
    void clicked();
    // A paste is about to insert its text, at the caret or at the end; a handler may still
    // rewrite the line, and the text then goes in at the caret of the new line.
    void aboutToPaste();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class DisplayLineAccessible;

    // Which end of the screen the view is tied to: the boundary viewAt_ at the left edge,
    // or at the right edge.
    enum class Side { Left, Right };
    // The characters on screen: bytes [first, last), the boundary `first` at x (relative to
    // the text area's left edge; 0 or less when a character is cut at the left edge).
    struct View {
        std::size_t first = 0;
        std::size_t last = 0;
        qreal x = 0;
    };

    QRect textArea() const;
    View view() const;
    View viewFrom(std::size_t at, Side side) const;
    qreal advance(char32_t c) const;
    char32_t decodeAt(std::size_t at, std::size_t* length) const;
    std::size_t nextBoundary(std::size_t at) const;
    std::size_t previousBoundary(std::size_t at) const;
    std::size_t boundaryAt(qreal x) const;
    qreal xOf(std::size_t at) const;
    void showCaret();
    void moveCaret(std::size_t to, bool mark);
    void wordAround(std::size_t at, std::size_t* from, std::size_t* to) const;

    std::size_t byteOffset(int position) const;
    int position(std::size_t byteOffset) const;

    bool replaceRange(std::size_t from, std::size_t to, const std::string& insertion);
    void forgetEdit();
    bool pasteFits(const std::string& insertion);
    void offerSelection();
    void textAboutToChange();
    qreal cellWidth(std::size_t at, std::size_t* length) const;
    qreal gapBefore(std::size_t at) const;
    void restartBlink();
    void autoScroll();
    void notifyAccessibility(std::string_view removed, std::string_view inserted, std::size_t at);
    // Whether the text is all ASCII, so that positions and byte offsets are the same; found
    // once for every text, in one pass (textAboutToChange forgets it).
    bool isAscii() const;
    void notifyCaret();

    LineText text_;
    EditKind editKind_ = EditKind::Other;
    std::size_t caret_ = 0;   // byte offset, always on a character boundary
    std::size_t anchor_ = 0;  // the other end of the selection; equal to caret_ when none
    std::size_t viewAt_ = 0;
    Side viewSide_ = Side::Right;
    std::size_t lengthLimit_ = static_cast<std::size_t>(-1);
    mutable bool asciiKnown_ = false;
    mutable bool ascii_ = true;

    // The advances of the ASCII characters in the current font; other characters are
    // measured as they come.
    std::array<qreal, 128> asciiAdvance_{};

    // The last edit, kept while its edited() is handled so that revertEdit can undo it.
    struct Edit {
        bool open = false;
        std::size_t from = 0;
        std::size_t insertedLength = 0;
        std::string removed;
        std::size_t caret = 0, anchor = 0;
    };
    Edit lastEdit_;

    bool caretShown_ = true;
    QBasicTimer blink_;
    QBasicTimer scroll_;  // moves the caret while a drag is held beyond an edge
    int scrollDirection_ = 0;
    QPoint pressPoint_;
    bool pressIsClick_ = false;  // the current press may still end as a click
    bool selecting_ = false;     // a left press is held: moves extend the selection

    MenuExtender menuExtender_;
    ToolTipSource toolTipSource_;
    GroupSizeSource groupSizeSource_;
    // The groups of the text as it stands, and their size; dropped at every change.
    mutable std::optional<DigitGroups> groups_;
    mutable int groupsSize_ = 0;
    // The selection offered as the primary selection, while the clipboard holds it.
    QPointer<SelectionOffer> offer_;
};

}  // namespace bazolit
