// Drawing of the transport pictures.
#include "media/TransportArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace bb {

QPixmap DrawTransportPicture(TransportSymbol symbol, QSize size)
{
    // A zero or negative size returns a null pixmap instead of painting on nothing.
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // The plate is inset 1 px on each side so the 1.5 px pen is not cut at the edges. For a 24 px
    // high picture the plate is 22 px high with corner radius 6.6.
    const QRectF plate = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    const double radius = plate.height() * 0.3;
    p.setPen(QPen(QColor(0xA6, 0x79, 0x04), 1.5));   // the title colour of the reading pane
    p.setBrush(QColor(0x3A, 0x24, 0x10));
    p.drawRoundedRect(plate, radius, radius);

    const QColor gold(0xF2, 0xC1, 0x4E);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    // Every symbol is 56% of the plate height and centred on it.
    const double h = plate.height() * 0.56;
    const double cy = plate.center().y();
    const double cx = plate.center().x();
    // `left` and `width` bound the triangle; the apex sits at the right edge when it points right,
    // else at the left edge.
    auto triangle = [&](double left, double width, bool pointsRight) {
        QPolygonF t;
        if (pointsRight)
            t << QPointF(left, cy - h / 2) << QPointF(left + width, cy) << QPointF(left, cy + h / 2);
        else
            t << QPointF(left + width, cy - h / 2) << QPointF(left, cy) << QPointF(left + width, cy + h / 2);
        p.drawPolygon(t);
    };
    switch (symbol) {
    case TransportSymbol::Play:
        // The play triangle spans cx - 0.35h to cx + 0.45h.
        triangle(cx - h * 0.35, h * 0.8, true);
        break;
    case TransportSymbol::Pause: {
        // Two bars, each 0.26h wide, with a one-bar gap: cx - 1.5bar .. cx - 0.5bar and cx +
        // 0.5bar .. cx + 1.5bar, symmetric about the centre.
        const double bar = h * 0.26;
        p.drawRect(QRectF(cx - bar * 1.5, cy - h / 2, bar, h));
        p.drawRect(QRectF(cx + bar * 0.5, cy - h / 2, bar, h));
        break;
    }
    case TransportSymbol::FastForward:
        // Two triangles 0.7h wide meet at the centre, spanning cx - 0.7h to cx and cx to cx +
        // 0.7h.
        triangle(cx - h * 0.7, h * 0.7, true);
        triangle(cx, h * 0.7, true);
        break;
    case TransportSymbol::FastReverse:
        triangle(cx - h * 0.7, h * 0.7, false);
        triangle(cx, h * 0.7, false);
        break;
    }
    return pm;
}

} // namespace bb
