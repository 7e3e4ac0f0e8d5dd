#include "ui/display_line.hpp"

#include <limits>

namespace bazolit {

DisplayLine::DisplayLine(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

void DisplayLine::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    emit clicked();
}

}  // namespace bazolit
