#include "ui/icon_design.hpp"

#include <QPainter>
#include <cmath>

#include "ui/window_colours.hpp"

namespace bazolit {
namespace {

const QColor kCase(0x00, 0x00, 0x00);
const QColor kAmber(0xFF, 0xC0, 0x40);

// The radius of a rounded box, in sixteenths of the side.
constexpr double kCornerRadius = 0.6;
// The black left between two neighbouring keys of the Keys design.
constexpr double kKeyGap = 0.3;

using Kind = IconShape::Kind;

// The blocks, on the 16 × 16 grid: display line, corner, the row Backspace CE C, the
// digits, the about key, the operations, "=", and the column at the right.
struct Block {
    QRectF box;
    QColor colour;
    int columns, rows;  // the keys of the block in the Keys design; 0 for a plain box
};

const Block kBlocks[] = {
    {{1, 1, 11, 3}, kAmber, 0, 0},    {{13, 1, 2, 3}, kRed, 0, 0},    {{1, 5, 6, 2}, kRed, 3, 1},
    {{1, 8, 6, 7}, kLightBlue, 3, 4}, {{8, 5, 3, 2}, kYellow, 1, 1},  {{8, 8, 3, 4}, kGreen, 1, 2},
    {{8, 13, 3, 2}, kRed, 1, 1},      {{12, 5, 3, 10}, kAmber, 0, 0},
};

void addKeys(std::vector<IconShape>& shapes, const Block& block) {
    const double width = block.box.width() / block.columns;
    const double height = block.box.height() / block.rows;
    const double inset = kKeyGap / 2;
    for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
            const QRectF cell(block.box.left() + column * width, block.box.top() + row * height,
                              width, height);
            shapes.push_back(
                {Kind::Oval, cell.adjusted(inset, inset, -inset, -inset), block.colour});
        }
    }
}

// A box on whole device pixels: each edge scaled and rounded by itself, so that the gaps
// between the blocks stay as even as the size allows.
QRect onPixels(const QRectF& box, double scale) {
    const int left = static_cast<int>(std::lround(box.left() * scale));
    const int top = static_cast<int>(std::lround(box.top() * scale));
    const int right = static_cast<int>(std::lround(box.right() * scale));
    const int bottom = static_cast<int>(std::lround(box.bottom() * scale));
    return QRect(left, top, right - left, bottom - top);
}

QString number(double value) {
    return QString::number(value, 'g', 6);
}

}  // namespace

IconDetail iconDetailFor(int side) {
    return side < 48 ? IconDetail::Blocks : IconDetail::Keys;
}

std::vector<IconShape> iconShapes(IconDetail detail) {
    std::vector<IconShape> shapes;
    if (detail == IconDetail::Blocks) {
        shapes.push_back({Kind::Box, {0, 0, 16, 16}, kCase});
        for (const Block& block : kBlocks) shapes.push_back({Kind::Box, block.box, block.colour});
        return shapes;
    }
    shapes.push_back({Kind::RoundedBox, {0, 0, 16, 16}, kCase});
    for (const Block& block : kBlocks) {
        if (block.columns == 0)
            shapes.push_back({Kind::RoundedBox, block.box, block.colour});
        else
            addKeys(shapes, block);
    }
    return shapes;
}

void paintIcon(QPainter& painter, int side) {
    const IconDetail detail = iconDetailFor(side);
    const double scale = side / 16.0;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, detail == IconDetail::Keys);
    for (const IconShape& shape : iconShapes(detail)) {
        painter.setBrush(shape.colour);
        const QRectF box(shape.box.left() * scale, shape.box.top() * scale,
                         shape.box.width() * scale, shape.box.height() * scale);
        switch (shape.kind) {
            case Kind::Box:
                painter.drawRect(onPixels(shape.box, scale));
                break;
            case Kind::RoundedBox:
                painter.drawRoundedRect(box, kCornerRadius * scale, kCornerRadius * scale);
                break;
            case Kind::Oval:
                painter.drawEllipse(box);
                break;
        }
    }
    painter.restore();
}

QString iconSvg() {
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\""
        " viewBox=\"0 0 16 16\">\n");
    for (const IconShape& shape : iconShapes(IconDetail::Keys)) {
        const QRectF& b = shape.box;
        const QString fill = shape.colour.name();
        if (shape.kind == Kind::Oval) {
            svg +=
                QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                    .arg(number(b.center().x()), number(b.center().y()), number(b.width() / 2),
                         number(b.height() / 2), fill);
        } else {
            const double radius = shape.kind == Kind::RoundedBox ? kCornerRadius : 0;
            svg += QStringLiteral(
                       "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                       "fill=\"%6\"/>\n")
                       .arg(number(b.x()), number(b.y()), number(b.width()), number(b.height()),
                            number(radius), fill);
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace bazolit
