/*
 * Presents a DisplayLine to assistive technologies through Qt's text and editable-text interfaces.
 * A factory function makes the adapter, which keeps no state of its own: each query is answered
 * from the line's current text, caret and selection. Offsets come in and go out as UTF-16
 * positions, while the line works in UTF-8 byte offsets, so the queries convert at their edges
 * with byteOffset and position. Edits first set the line's selection or caret and then call its
 * del or insert, so they raise edited() or refused() as the user's edits do.
 */
#include "ui/display_line_accessible.hpp"

#include <QAccessibleWidget>
#include <QFontInfo>

#include "ui/display_line.hpp"

namespace bazolit {

class DisplayLineAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit DisplayLineAccessible(DisplayLine* line)
        : QAccessibleWidget(line, QAccessible::EditableText) {}

    // Each cast picks one base's part of the object. Those parts lie at different addresses, so
    // returning plain `this` as void* would hand Qt a wrong pointer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return line()->text();
        // The built-in name is only a fallback: an accessibleName set on the widget wins.
        if (t == QAccessible::Name && line()->accessibleName().isEmpty())
            return QStringLiteral("Display");
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focusable = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // There is at most one selection, so only index 0 can name one; in the other cases both
        // ends stay 0. The caret may stand before the anchor, hence the min and max below.
        if (index != 0 || !line()->hasSelectedText()) return;
        const DisplayLine& l = *line();
        *start = l.position(std::min(l.caret_, l.anchor_));
        *end = l.position(std::max(l.caret_, l.anchor_));
    }
    int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
    // The line can hold only one selection, so adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { line()->deselect(); }
    void setSelection(int, int start, int end) override {
        // The line takes a start and a length: 3 to 7 becomes start 3, length 4.
        line()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return line()->cursorPosition(); }
    void setCursorPosition(int position) override { line()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        // Only the part asked for is converted; the line may hold millions of characters.
        const DisplayLine& l = *line();
        // A negative end means the end of the text: for "12345", start 2 and end -1 give "345".
        if (end < 0) end = characterCount();
        if (start < 0 || end <= start) return QString();
        return slice(l.byteOffset(start), l.byteOffset(end));
    }
    // The position of the end of the text is its length in UTF-16 units, found without converting
    // the text to a QString.
    int characterCount() const override { return line()->position(line()->text_.size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        const int count = characterCount();
        // Resolved before the range check, which would otherwise reject the special values -1 and
        // -2 as negative.
        offset = resolved(offset, count);
        *start = *end = -1;
        if (offset < 0 || offset > count) return QString();
        if (boundary != QAccessible::CharBoundary) return wholeLine(start, end);
        return characterFrom(line()->byteOffset(offset), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        const int count = characterCount();
        offset = resolved(offset, count);
        *start = *end = -1;
        if (offset < 0 || offset > count) return QString();
        // Nothing comes before the one word, sentence or line: the empty text at its start.
        *start = *end = 0;
        if (boundary != QAccessible::CharBoundary || offset == 0) return QString();
        const DisplayLine& l = *line();
        // For "123" and offset 2 this steps back to byte 1 and gives "2", from 1 to 2.
        return characterFrom(l.previousBoundary(l.byteOffset(offset)), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        const int count = characterCount();
        offset = resolved(offset, count);
        *start = *end = -1;
        if (offset < 0 || offset > count) return QString();
        // Nothing comes after the one word, sentence or line: the empty text at its end.
        *start = *end = count;
        if (boundary != QAccessible::CharBoundary) return QString();
        const DisplayLine& l = *line();
        // For "123" and offset 0 this gives "2", from 1 to 2; from offset 2 it reaches the end and
        // gives the empty text at 3.
        return characterFrom(l.nextBoundary(l.byteOffset(offset)), start, end);
    }

    QRect characterRect(int offset) const override {
        DisplayLine* l = line();
        if (offset < 0 || offset > characterCount()) return QRect();
        const std::size_t at = l->byteOffset(offset);
        // The gap drawn ahead of a digit group is added, so that the rectangle starts at the digit
        // and not at the gap.
        const qreal x = l->xOf(at) + l->gapBefore(at);
        const QRect area = l->textArea();
        // At the end of the text there is no character to decode; a width of 1 marks the caret's
        // place there.
        const qreal width = at < l->text_.size() ? l->advance(l->decodeAt(at, nullptr)) : 1;
        const QRect local(qRound(area.left() + x), area.top(), qMax(1, qRound(width)),
                          area.height());
        return QRect(l->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        DisplayLine* l = line();
        const QPoint local = l->mapFromGlobal(point);
        // boundaryAt counts x from the left edge of the text area, not of the widget.
        return l->position(l->boundaryAt(local.x() - l->textArea().left()));
    }
    // Scrolling is done by moving the caret, so the user's caret really goes to start.
    void scrollToSubstring(int start, int) override { line()->setCursorPosition(start); }
    // One run over the whole line: every character of it looks the same. (A screen reader
    // reads a line run by run; a run that ends where it starts loses its characters.)
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        offset = resolved(offset, count);
        *start = *end = -1;
        if (offset < 0 || offset > count) return QString();
        *start = 0;
        *end = count;
        const DisplayLine& l = *line();
        // QFontInfo tells the font actually in use, which may differ from the one asked for when
        // that one is missing.
        const QFontInfo font(l.font());
        const auto rgb = [](const QColor& c) {
            return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
        };
        return QStringLiteral("font-family:%1;font-size:%2pt;color:%3;background-color:%4;")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(rgb(l.palette().color(QPalette::Text)), rgb(l.palette().color(QPalette::Base)));
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        line()->setSelection(start, end - start);
        line()->del();
    }
    void insertText(int offset, const QString& text) override {
        line()->setCursorPosition(offset);
        line()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        line()->setSelection(start, end - start);
        // Inserting over the selection makes this one edit; a deletion followed by an insertion
        // would raise edited() twice and run the filter on the line in between.
        line()->insert(text);
    }

private:
    // The cast holds because the constructor accepts nothing but a DisplayLine.
    DisplayLine* line() const { return static_cast<DisplayLine*>(widget()); }

    // -1 stands for the end of the text and -2 for the caret, as Qt's own text widgets take
    // them.
    int resolved(int offset, int count) const {
        if (offset == -1) return count;
        if (offset == -2) return cursorPosition();
        // Other values, negative ones included, pass through unchanged, so callers must still
        // check the range.
        return offset;
    }
    // Both ends are byte offsets and must lie on character boundaries, or the conversion would
    // meet broken UTF-8 sequences.
    QString slice(std::size_t from, std::size_t to) const {
        const DisplayLine& l = *line();
        return QString::fromUtf8(l.text_.data() + from, static_cast<qsizetype>(to - from));
    }
    QString wholeLine(int* start, int* end) const {
        const QString all = line()->text();
        *start = 0;
        *end = static_cast<int>(all.size());
        return all;
    }
    // The character that starts at byte `at`, and its place; at the end, the empty text there.
    QString characterFrom(std::size_t at, int* start, int* end) const {
        const DisplayLine& l = *line();
        // Bytes and positions part ways outside ASCII: a two-byte "é" at the start of the text
        // runs from byte 0 to 2, but from position 0 to 1.
        const std::size_t next = l.nextBoundary(at);
        *start = l.position(at);
        *end = l.position(next);
        return slice(at, next);
    }
};

QAccessibleInterface* accessibleDisplayLine(const QString& className, QObject* object) {
    // Qt asks with the object's class name and then those of its base classes, so a class derived
    // from DisplayLine is served here too. The name compared includes the namespace. Qt takes
    // ownership of the interface returned.
    if (className == QLatin1String(DisplayLine::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new DisplayLineAccessible(static_cast<DisplayLine*>(object));
    }
    // Null lets Qt go on to its other factories.
    return nullptr;
}

}  // namespace bazolit
