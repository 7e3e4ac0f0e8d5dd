/*
 * Chooses and shrinks fonts by asking Qt what is installed and how wide text comes out, so a
 * QGuiApplication must exist before either function is called.
 */
#include "ui/fonts.hpp"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace bazolit {

QFont displayFont() {
    static const char* const candidates[] = {"MS Sans Serif", "Microsoft Sans Serif",
                                             "DejaVu Sans",   "Liberation Sans",
                                             "Noto Sans",     "FreeSans"};
    // An installed candidate without Cyrillic letters is missing from this list and so is passed
    // over.
    const QStringList cyrillic = QFontDatabase::families(QFontDatabase::Cyrillic);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    for (const char* name : candidates) {
        if (cyrillic.contains(QLatin1String(name))) {
            font.setFamily(QLatin1String(name));
            break;
        }
    }
    font.setPointSizeF(9.75);
    return font;
}

}  // namespace bazolit

namespace bazolit {

QFont fittedFont(const QFont& base, const QString& text, int width) {
    QFont font = base;
    // The metrics are rebuilt each round because they don't follow later changes to the font. A
    // font sized in pixels reports -1 points and comes back unchanged.
    while (QFontMetrics(font).horizontalAdvance(text) > width && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

}  // namespace bazolit
