#include "ui/shape_frame.hpp"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/oval_key.hpp"
#include "ui/twips.hpp"

namespace bazolit {

ShapeFrame::ShapeFrame(QWidget* parent) : QWidget(parent) {}

OvalKey* ShapeFrame::addOval(const QString& name, int index, double left, double top, double width,
                             double height, QColor fillColor) {
    auto* key = new OvalKey(this, left, top, width, height, fillColor);
    key->setObjectName(name);
    if (index >= 0) key->setProperty("index", index);
    ovals_.push_back(key);
    update();
    return key;
}

void ShapeFrame::addOutline(double left, double top, double width, double height) {
    outlines_.emplace_back(left, top, width, height);
    update();
}

QLabel* ShapeFrame::addCaption(const QString& name, int index, const QString& text, double left,
                               double top, double width) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    if (index >= 0) label->setProperty("index", index);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never narrower than the text: the widths were made for a narrower font than most
    // systems have.
    QRect place = twipsRect(left, top, width, 255);
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
    captions_.push_back(label);
    return label;
}

bool ShapeFrame::isCaption(const QWidget* w) const {
    return std::find(captions_.begin(), captions_.end(), w) != captions_.end();
}

void ShapeFrame::clickAt(QPointF pos) {
    emit pressed(pos);
    emit released(pos);
}

void ShapeFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Width 0 is Qt's cosmetic pen: one device pixel, the toolkit's default outline.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& r : outlines_) {
        // Half-pixel inset: the outline lies on the rectangle's own edge pixels.
        const QRectF pixels = twipsRectF(r.x(), r.y(), r.width(), r.height());
        painter.drawRect(pixels.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const OvalKey* key : ovals_) {
        // The back is opaque black; a solid fill covers it, a transparent one shows it.
        const QColor inside = key->fillStyle() == Fill::Solid ? key->fillColor() : Qt::black;
        painter.setBrush(inside);
        const QRectF pixels = twipsRectF(key->left(), key->top(), key->width(), key->height());
        painter.drawEllipse(pixels.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void ShapeFrame::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(event->position());
}

void ShapeFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released(event->position());
}

}  // namespace bazolit
