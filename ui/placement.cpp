#include "ui/placement.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace bazolit {
namespace {

int placedAlong(int start, int length, int availableStart, int availableLength) {
    const int last = availableStart + availableLength - length;
    return std::max(availableStart, std::min(start, last));
}

QScreen* screenAt(const QWidget& window, QPoint point) {
    if (QScreen* screen = QGuiApplication::screenAt(point)) return screen;
    return window.screen();
}

bool frameKnown(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && !handle->frameMargins().isNull();
}

// Watches one window from its show until the window system has told its frame, and keeps
// it on its screen meanwhile.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                placeFrom(window_.frameGeometry().topLeft());
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // A frame that appears after the window is mapped widens the window's outer
                // rectangle; the placement is made once more then, from the position it asked
                // for: the positions reported while a window manager takes the window into its
                // frame are passing ones.
                if (!framed_ && window_.isVisible() && frameKnown(window_)) placeFrom(wanted_);
                break;
            default:
                break;
        }
        return false;
    }

private:
    void placeFrom(QPoint start) {
        framed_ = frameKnown(window_);
        const QScreen* screen = screenAt(window_, start);
        if (screen == nullptr) return;
        const QRect frame(start, window_.frameGeometry().size());
        wanted_ = placedInside(frame, screen->availableGeometry());
        if (wanted_ != window_.frameGeometry().topLeft()) window_.move(wanted_);
    }

    QWidget& window_;
    QPoint wanted_;        // the outer top-left corner the placement asked for
    bool framed_ = false;  // the placement already counted the window system's frame
};

}  // namespace

QPoint placedInside(const QRect& frame, const QRect& available) {
    return {placedAlong(frame.left(), frame.width(), available.left(), available.width()),
            placedAlong(frame.top(), frame.height(), available.top(), available.height())};
}

void keepOnScreen(QWidget& window) {
    new ScreenKeeper(window);
}

}  // namespace bazolit
