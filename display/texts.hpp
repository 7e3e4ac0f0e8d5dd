#pragma once
// BAZOLIT_TEXT(context, text): a text that display/ hands to the window to show, written in
// English and translated by the window (QCoreApplication::translate(context, text)) into the
// user's language. display/ knows no toolkit, so the mark expands to the text itself; the
// translation tools read it as Qt's QT_TRANSLATE_NOOP (ui/CMakeLists.txt).
//
// A text with parts that vary has them as %1, %2, ... in the order the window fills them in,
// so that a translation can put them where its grammar wants them.

#include <initializer_list>
#include <string>
#include <string_view>

#define BAZOLIT_TEXT(context, text) text

namespace bazolit {

// filledIn: pattern with %1, %2, ... replaced by the parts in order; a % not followed by the
// number of a part stays as it is. "%1-bit: %2" with {"8", "FF"} gives "8-bit: FF".
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> parts);

}  // namespace bazolit
