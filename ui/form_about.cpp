#include "ui/form_about.hpp"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>
#include <algorithm>

#include "ui/app_icon.hpp"
#include "ui/fonts.hpp"
#include "ui/twips.hpp"

// The picture lives in a resource of a static library, which no linker keeps unless it is
// named; Q_INIT_RESOURCE names it, and must stand outside any namespace.
static void initAboutResources() {
    Q_INIT_RESOURCE(bazolit);
}

namespace bazolit {
namespace {

QLabel* addTextLine(QWidget* parent, const char* name, const QString& text, double left,
                    double top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(displayFont());
    label->move(twipsRect(left, top, 0, 0).topLeft());
    label->adjustSize();
    return label;
}

// The about picture for a screen of the given device pixel ratio: the finest one shipped
// (the ordinary one, or the one drawn at twice its density), brought to exactly the device
// pixels the ordinary one covers there.
QPixmap aboutPicture(qreal ratio) {
    ratio = std::max<qreal>(ratio, 1);
    const int shipped = ratio > 1 ? 2 : 1;
    QImage image(shipped == 2 ? QStringLiteral(":/bazolit/about@2x.jpg")
                              : QStringLiteral(":/bazolit/about.jpg"));
    const QSize device = (QSizeF(image.size()) * (ratio / shipped)).toSize();
    if (image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

FormAbout::FormAbout()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    initAboutResources();
    setObjectName(QStringLiteral("FormAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("О программе \"Базолит\""));
    setWindowIcon(appIcon());
    setFixedSize(twipsRect(0, 0, 4845, 5010).size());
    // The window takes the keyboard itself: nothing in it has a use for keys but closing.
    setFocusPolicy(Qt::StrongFocus);

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1->setLineWidth(2);
    picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1->setGeometry(twipsRect(0, 0, 4860, 3660));
    picture1->setAccessibleName(tr("Базолит over the keypad's colours and a field of digits"));
    picture1_ = picture1;

    auto* picture2 = new QLabel(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->move(twipsRect(120, 3840, 0, 0).topLeft());
    picture2->setAccessibleName(tr("Program icon"));
    picture2_ = picture2;
    showPictures(devicePixelRatioF());

    addTextLine(this, "Label1", QStringLiteral("Базолит, версия 1.0"), 480, 3840);
    addTextLine(this, "Label2", QStringLiteral("Автор: коллектив разработчиков"), 480, 4200);
    addTextLine(this, "Label3", QStringLiteral("Новосибирск, 2026"), 480, 4560);
}

void FormAbout::showCentredOn(const QWidget& owner) {
    create();
    // A transient parent keeps the window above its owner and out of the taskbar, without
    // the enabled state that a parent widget would pass on.
    if (QWindow* handle = windowHandle()) {
        handle->setTransientParent(owner.windowHandle());
        // The pictures are drawn for the density of the screen the window stands on.
        connect(handle, &QWindow::screenChanged, this,
                [this] { showPictures(devicePixelRatioF()); });
    }
    showPictures(owner.devicePixelRatioF());
    // Before the window is shown its frame is not known, so the first centring is on the
    // bare client size; once shown, it is centred again with the frame, where the window
    // system has told it by then.
    centreOn(owner);
    show();
    centreOn(owner);
    // The keyboard comes here, so that Escape closes this window, and the window system's
    // close key (Alt+F4) closes this one and not the disabled owner.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void FormAbout::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool closing =
        (plain && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
                   event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) ||
        // Where no window manager takes Alt+F4 for itself, it comes here as a key.
        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier);
    if (closing) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormAbout::showPictures(qreal ratio) {
    if (ratio == shownRatio_) return;
    shownRatio_ = ratio;
    picture1_->setPixmap(aboutPicture(ratio));
    picture2_->setPixmap(iconPixmap(ratio));
    picture2_->adjustSize();
}

void FormAbout::centreOn(const QWidget& owner) {
    const QRect outer = owner.frameGeometry();
    const QRect mine = frameGeometry();
    const double left = outer.left() + outer.width() / 2.0 - mine.width() / 2.0;
    const double top = outer.top() + outer.height() / 2.0 - mine.height() / 2.0;
    move(qRound(left), qRound(top));
}

void FormAbout::closeEvent(QCloseEvent* event) {
    emit closed();
    event->accept();
}

}  // namespace bazolit
