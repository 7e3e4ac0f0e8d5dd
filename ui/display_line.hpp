#pragma once
// The display line: a single-line text box that also tells when it has been clicked, and
// holds texts of any length.

#include <QLineEdit>

namespace bazolit {

class DisplayLine : public QLineEdit {
    Q_OBJECT
public:
    // A line without QLineEdit's usual 32767-character limit, so that no result and no
    // paste is ever cut.
    explicit DisplayLine(QWidget* parent);

signals:
    // A click into the line, raised on the release of any button, after the line has
    // placed its caret for the click.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace bazolit
