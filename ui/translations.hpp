#pragma once
// The program's texts in the user's language. The captions the window is specified with
// ("Hex", "Dec", "C", "Backspace", the key captions, the Russian about window, the caption
// "Базолит") are the program's own and never translated; everything else it shows or tells
// an assistive technology (menu entries, tooltips, accessible names and descriptions) goes
// through Qt's translation machinery, with the toolkit's own texts from its installed
// translations.

#include <QLocale>

class QCoreApplication;

namespace bazolit {

// Installs, for `locale`, the toolkit's translation (from the system's Qt translations) and
// the program's own (built into the program), where they exist; a locale with neither leaves
// every text as written. Call once, before the first window is built.
void installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

}  // namespace bazolit
