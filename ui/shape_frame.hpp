#pragma once
// A borderless frame that paints rectangle outlines and oval keys and reports every mouse
// press and release with its position, whichever button it was. The window turns positions
// into keys; the frame knows nothing of what its keys mean.

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

class QLabel;

namespace bazolit {

class OvalKey;

class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    explicit ShapeFrame(QWidget* parent);

    // addOval: a new key at left, top, width × height (twips, frame coordinates), named
    // name (with index >= 0 for a member of a key array), with a solid fill of fillColor.
    // The frame owns it and paints it above the outlines.
    OvalKey* addOval(const QString& name, int index, double left, double top, double width,
                     double height, QColor fillColor);

    // addOutline: a one-pixel rectangle outline at left, top, width × height (twips), drawn
    // below the ovals; outlines take no input.
    void addOutline(double left, double top, double width, double height);

    // addCaption: a transparent label with text at left, top (twips), width × 255 twips,
    // widened where the text needs more. It lets the mouse through, so a press on a caption
    // reaches the frame.
    QLabel* addCaption(const QString& name, int index, const QString& text, double left, double top,
                       double width);

    // The ovals in the order they were added, and whether w is one of the captions.
    const std::vector<OvalKey*>& ovals() const { return ovals_; }
    bool isCaption(const QWidget* w) const;

    // clickAt: a press and a release at pos, as a click of the mouse there reports them.
    void clickAt(QPointF pos);

signals:
    // Every press and every release, any button; pos in the frame's pixel coordinates. A
    // release comes to the frame that had the press, wherever the pointer is.
    void pressed(QPointF pos);
    void released(QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<OvalKey*> ovals_;
    std::vector<const QLabel*> captions_;
    std::vector<QRectF> outlines_;  // in twips
};

}  // namespace bazolit
