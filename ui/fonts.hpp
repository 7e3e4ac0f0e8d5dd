#pragma once

#include <QFont>

namespace bazolit {

// displayFont: the font of the display line and of the about window's lines, MS Sans Serif
// 9.75 pt. Where that font is missing, the first present of a few common sans-serif fonts
// that have Cyrillic letters, at the same size; failing all, the system's sans-serif.
QFont displayFont();

}  // namespace bazolit

namespace bazolit {

// fittedFont: base, made smaller in half points until text fits in width pixels, but never
// below 6 pt; base itself when the text fits already.
QFont fittedFont(const QFont& base, const QString& text, int width);

}  // namespace bazolit
