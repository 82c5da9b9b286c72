/*
 * Draws the client's pictures with QPainter onto fresh transparent pixmaps, each built only from
 * its size and colour arguments.
 */
#include "widgets/artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {
namespace {

// A new QPixmap's contents are undefined, so each picture starts from one filled with
// transparency.
QPixmap transparentPixmap(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap ChosenMark(int size) {
    QPixmap pixmap = transparentPixmap(QSize(size, size));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 110, 200));
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The pen width grows with the size but never drops below 2 pixels: size 16 gives 2, size 32
    // gives 4.
    QPen tick(Qt::white, std::max(2.0, size / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    QPainterPath path;
    // The tick points are fractions of the size, so the mark scales with it; for size 20 the tick
    // runs (5.4,10.4) → (8.8,14) → (14.8,6.4).
    path.moveTo(size * 0.27, size * 0.52);
    path.lineTo(size * 0.44, size * 0.70);
    path.lineTo(size * 0.74, size * 0.32);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    return pixmap;
}

QPixmap PageArrowIcon(bool pointsLeft, bool withBar, int size) {
    QPixmap pixmap = transparentPixmap(QSize(size, size));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 90, 140));
    const qreal top = size * 0.2;
    const qreal bottom = size * 0.8;
    // The triangle spans 25% to 75% across and 20% to 80% down; pointsLeft swaps the tip and the
    // base.
    const qreal tip = pointsLeft ? size * 0.25 : size * 0.75;
    const qreal back = pointsLeft ? size * 0.75 : size * 0.25;
    QPolygonF triangle;
    triangle << QPointF(tip, size / 2.0) << QPointF(back, top) << QPointF(back, bottom);
    painter.drawPolygon(triangle);
    if (withBar) {
        // The bar sits just beyond the tip: 15% to 25% across for a left arrow, 75% to 85% for a
        // right one.
        const qreal x = pointsLeft ? size * 0.15 : size * 0.75;
        painter.drawRect(QRectF(x, top, size * 0.1, bottom - top));
    }
    return pixmap;
}

QPixmap CaptionTile(const QString& caption, const QColor& color, QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(130));
    painter.setBrush(color);
    // The half-pixel inset keeps the one-pixel outline inside the pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // The font size is the smaller of a third of the height and four fifths of the width shared
    // per character, but at least 10. For example, an 80x40 tile with a two-character caption
    // gives byWidth 32 and a height share of 13, so 13 px. An empty caption counts as one
    // character.
    const int byWidth = size.width() * 4 / (5 * std::max<qsizetype>(1, caption.size()));
    font.setPixelSize(std::max(10, std::min(size.height() / 3, byWidth)));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, caption);
    return pixmap;
}

}  // namespace widgets
