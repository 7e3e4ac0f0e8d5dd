#pragma once
// The look and the mouse handling of the base selector's own widgets: the option buttons
// and the list of bases. Which base they choose is the window's and the Calculator's part.

#include <QRadioButton>

class QComboBox;

namespace bazolit {

// An option button that takes a click anywhere in its rectangle, not only on its round
// indicator and its caption.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    bool hitButton(const QPoint& pos) const override;
};

// styleBaseList: gives the list of bases its light peach, closed and opened alike. The
// entry under the pointer or the keyboard stands out in dark brown with white text, well
// above the contrast that reading needs (7.9:1), and the disabled list's text is a brown
// grey that stays readable on the peach (3.8:1) while plainly dimmer than the black of the
// enabled list.
void styleBaseList(QComboBox& list);

}  // namespace bazolit
