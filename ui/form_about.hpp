#pragma once
// The about window: a picture, the icon, the name with the version, an author line and a
// place-and-year line. A tool window of fixed size that deletes itself when closed, so that
// every opening builds and centres it anew. It takes the keyboard focus when it opens; Escape,
// Return, Space and Alt+F4 close it.

#include <QWidget>

class QLabel;

namespace bazolit {

class FormAbout : public QWidget {
    Q_OBJECT
public:
    // A hidden about window, a top-level of its own (the owner is disabled while it is open,
    // and a child window would be disabled with it).
    FormAbout();

    // showCentredOn: shows the window, not modal, above owner and centred on owner's outer
    // frame. owner must have been shown.
    void showCentredOn(const QWidget& owner);

signals:
    // The window is being closed by its close box or by close(); it is deleted after.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centreOn(const QWidget& owner);
    // showPictures: the picture and the icon, drawn for a screen of device pixel ratio
    // ratio; nothing is redrawn for the ratio already shown.
    void showPictures(qreal ratio);

    QLabel* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    qreal shownRatio_ = 0;
};

}  // namespace bazolit
