// Базолит: exact arithmetic on long and fractional numerals in the bases 2 to 36.

#include <QApplication>

#include "ui/form1.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bazolit::Form1 form;
    form.show();
    return app.exec();
}
