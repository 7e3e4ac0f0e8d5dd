#pragma once
// BAZOLIT_TEXT(context, text): a text that display/ hands to the window to show, written in
// English and translated by the window (QCoreApplication::translate(context, text)) into the
// user's language. display/ knows no toolkit, so the mark expands to the text itself; the
// translation tools read it as Qt's QT_TRANSLATE_NOOP (ui/CMakeLists.txt).
//
// A text with parts that vary has them as %1, %2, ... in the order the window fills them in,
// so that a translation can put them where its grammar wants them.

#define BAZOLIT_TEXT(context, text) text
