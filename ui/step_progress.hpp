#pragma once
// How far a long step has got, shown over the display line without moving anything: a thin
// bar along its bottom edge once the step has run for 300 ms, with a small cancel mark at the
// line's left end, where a right-aligned numeral leaves room. The bar follows the engine's
// estimate of the work done and runs without a value while there is none; assistive
// technology sees a progress bar with that value. A cancelled step leaves the word
// "Cancelled" as the line's tooltip for a few seconds, and no alert.

#include <QElapsedTimer>
#include <QObject>

class QProgressBar;
class QTimer;
class QToolButton;
class QWidget;

namespace bazolit {

class StepRunner;

class StepProgress : public QObject {
    Q_OBJECT
public:
    // Shows runner's steps over line; the bar and the mark are children of line.
    StepProgress(StepRunner& runner, QWidget& line);

    // Whether the line's tooltip is to say "Cancelled" now, and the text it is to say.
    bool tellsOfCancel() const;
    static QString cancelledText();

private:
    void place();
    void update();
    void hide();

    StepRunner& runner_;
    QWidget& line_;
    QProgressBar* bar_;
    QToolButton* mark_;
    QTimer* poll_;
    QElapsedTimer sinceCancel_;
};

}  // namespace bazolit
