#pragma once
// The display line as assistive technologies read it: an editable text named "Display", with
// the line's text, caret, selection and character places, and edits that go the way the
// user's do, through the filter. A numeral has no blanks, sentences or line breaks, so a
// word, a sentence, a line and a paragraph of it are all the whole line. No call costs more
// than one pass over the line, however long it is, and most cost only what is on screen.

class QAccessibleInterface;
class QObject;
class QString;

namespace bazolit {

// accessibleDisplayLine: the interface of a DisplayLine, as a factory for
// QAccessible::installFactory gives it; null for any other object.
QAccessibleInterface* accessibleDisplayLine(const QString& className, QObject* object);

}  // namespace bazolit
