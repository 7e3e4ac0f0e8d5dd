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

QScreen* screenOf(const QWidget& window) {
    if (QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().topLeft()))
        return screen;
    return window.screen();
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
                framed_ = false;
                place();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // A frame that appears after the window is mapped moves or widens the window's
                // outer rectangle; it is brought in once more then, and only then.
                if (!framed_ && window_.isVisible()) place();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void place() {
        const QScreen* screen = screenOf(window_);
        if (screen == nullptr) return;
        const QRect frame = window_.frameGeometry();
        const QPoint target = placedInside(frame, screen->availableGeometry());
        if (target != frame.topLeft()) window_.move(target);
        const QWindow* handle = window_.windowHandle();
        framed_ = handle != nullptr && !handle->frameMargins().isNull();
    }

    QWidget& window_;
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
