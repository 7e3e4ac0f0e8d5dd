// Базолит: exact arithmetic on long and fractional numerals in the bases 2 to 36.

#include <QApplication>

#include "engine/engine.hpp"
#include "ui/form1.hpp"
#include "ui/huge_pages.hpp"
#include "ui/translations.hpp"

int main(int argc, char** argv) {
    // First of all, as it may start the program again.
    bazolit::startWithHugePages(argv);
    // Before the window: its first operation then finds the engine's code mapped in and its
    // tables made.
    bazolit::prepareEngine();
    QApplication app(argc, argv);
    bazolit::installTranslations(app);
    // Ties the window to its desktop entry, and so to its name and icon in the menu.
    QGuiApplication::setDesktopFileName(QStringLiteral(BAZOLIT_APP_ID));
    bazolit::Form1 form;
    form.show();
    return app.exec();
}
